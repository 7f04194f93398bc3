// qinglan-sign: the publisher's signature on a client build, written beside
// it (PROGRAM.sig) for a zone to publish with the program. The build signs
// its own client with the build tree's key; scripts/package signs with the
// publisher's.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "startup/build_info.h"
#include "updater/client_replacement.h"
#include "updater/release_signature.h"

namespace {

constexpr const char* kUsage =
    "usage: qinglan-sign --key PRIVATE.pem [--version VERSION] [--out FILE] PROGRAM\n"
    "  --key      the publisher's Ed25519 private key (PEM)\n"
    "  --version  the build's version (default: the client version of this build)\n"
    "  --out      where the signature goes (default: PROGRAM.sig)\n";

int fail(const std::string& why) {
  std::cerr << "qinglan-sign: " << why << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string key, out, program;
  std::string version(qinglan::kClientVersion);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--key" && hasValue) {
      key = argv[++i];
    } else if (arg == "--version" && hasValue) {
      version = argv[++i];
    } else if (arg == "--out" && hasValue) {
      out = argv[++i];
    } else if (!arg.starts_with("--") && program.empty()) {
      program = arg;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (key.empty() || program.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  if (out.empty()) out = program + ".sig";
  std::ifstream keyFile(key);
  std::ostringstream pem;
  pem << keyFile.rdbuf();
  if (!keyFile) return fail("cannot read the key " + key);
  const qinglan::updater::FileDigests digests = qinglan::updater::fileDigests(program);
  if (digests.sha256.empty()) return fail("cannot read " + program);
  const auto signature = qinglan::updater::signBuild({version, digests.size, digests.sha256}, pem.str());
  if (!signature) return fail(key + " is not an Ed25519 private key");
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << *signature;
  file.close();
  return file ? 0 : fail("cannot write " + out);
}
