#include "account/window_bench.h"

#include <gtest/gtest.h>

#include "support/ui_driver.h"

namespace qinglan::test {

WindowBench::WindowBench() {
  host.resize(1024, 768);
  host.show();
  EXPECT_TRUE(session_.connectZone("127.0.0.1", zone_.port()));
  EXPECT_TRUE(waitFor([this] { return session_.state() == ServerSession::State::Connected; }));
}

WindowBench::~WindowBench() { session_.disconnectZone(); }

std::vector<std::string> WindowBench::sentSinceLastLook() {
  const std::string marker = expected("古墓");
  sender.send("古墓");
  std::vector<std::string> all;
  waitFor([&] {
    all = zone_.requests();
    return all.size() > seen_ && all.back() == marker;
  });
  std::vector<std::string> sent;
  if (all.empty() || all.back() != marker) {
    ADD_FAILURE() << "the marker request never arrived";
    return sent;
  }
  sent.assign(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, all.size())), all.end() - 1);
  seen_ = all.size();
  return sent;
}

}  // namespace qinglan::test
