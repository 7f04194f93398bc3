#include "shell/avatar_fetch.h"

#include <QByteArray>

#include "shell/background_jobs.h"
#include "startup/http_access.h"
#include "ui/image_decode.h"

namespace qinglan {

void fetchAvatars(BackgroundJobs& jobs, const std::string& webApiHost, std::vector<std::string> names,
                  std::function<void(const std::vector<QImage>&)> done, EmptyName empty) {
  jobs.run([host = webApiHost, names = std::move(names), done = std::move(done),
            empty]() mutable -> BackgroundJobs::Continuation {
    std::vector<std::string> bytes(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
      if (!names[i].empty() || empty == EmptyName::Ask) bytes[i] = webGetSimple(avatarUrl(host, names[i]));
    return [done = std::move(done), bytes = std::move(bytes)] {
      std::vector<QImage> pictures(bytes.size());
      for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!bytes[i].empty()) pictures[i] = decodeImage(QByteArray::fromStdString(bytes[i]));
      done(pictures);
    };
  });
}

}  // namespace qinglan
