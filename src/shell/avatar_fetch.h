#pragma once
// The one way the client fetches the avatars of 道号 from the web API host:
// the downloads run on a worker of `jobs`, the pictures are decoded and
// handed to `done` on the UI thread (only while `jobs` lives), one per name
// in the names' order; a failed download gives an empty picture.

#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace qinglan {

class BackgroundJobs;

// An empty name is asked too (the host draws the empty place's figure),
// or skipped, its picture left empty.
enum class EmptyName { Ask, Skip };

void fetchAvatars(BackgroundJobs& jobs, const std::string& webApiHost, std::vector<std::string> names,
                  std::function<void(const std::vector<QImage>&)> done, EmptyName empty = EmptyName::Ask);

}  // namespace qinglan
