#include "resources/pack_stamps.h"

#include <QCryptographicHash>
#include <QFile>
#include <fstream>

namespace qinglan::resources {

StampBook StampBook::load(const std::filesystem::path& file) {
  StampBook book;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) continue;  // a damaged line only costs a redraw
    book.stamps_[line.substr(tab + 1)] = line.substr(0, tab);
  }
  return book;
}

bool StampBook::save(const std::filesystem::path& file) const {
  std::string text;
  for (const auto& [path, digest] : stamps_) text += digest + '\t' + path + '\n';
  const std::filesystem::path part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!(out << text)) return false;
  }
  std::error_code error;
  std::filesystem::rename(part, file, error);
  return !error;
}

const std::string* StampBook::find(const std::string& path) const {
  const auto it = stamps_.find(path);
  return it == stamps_.end() ? nullptr : &it->second;
}

std::string entryDigest(const std::string& generatorDigest, const PackEntry& entry) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (const std::string& part :
       {generatorDigest, entry.path, std::to_string(static_cast<int>(entry.kind)), entry.subject, entry.recipe,
        std::to_string(entry.width), std::to_string(entry.height)}) {
    hash.addData(QByteArrayView(part.data(), static_cast<qsizetype>(part.size())));
    hash.addData(QByteArrayView("\x1e", 1));
  }
  return hash.result().toHex().toStdString();
}

std::string fileDigest(const std::filesystem::path& file) {
  QFile in(QString::fromStdString(file.string()));
  if (!in.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha1);
  if (!hash.addData(&in)) return {};
  return hash.result().toHex().toStdString();
}

}  // namespace qinglan::resources
