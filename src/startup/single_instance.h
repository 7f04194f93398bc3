#pragma once
// One running copy per user: a lock file held with flock for the life of the
// process. The system drops the lock when the process ends, however it ends.

#include <filesystem>
#include <string_view>

namespace qinglan {

inline constexpr std::string_view kInstanceName = "青岚录qlx";

// Where the lock file lives: $XDG_RUNTIME_DIR, else the user's config folder
// ($XDG_CONFIG_HOME or ~/.config), else the temporary folder.
std::filesystem::path defaultLockDirectory();

class SingleInstance {
 public:
  enum class Outcome {
    Sole,            // the lock is ours until this object goes
    AnotherRunning,  // another holder has it
    Unchecked,       // no lock file could be made; run anyway
  };

  // Tries to take the lock "<name>.lock" in the directory, creating it.
  explicit SingleInstance(const std::filesystem::path& directory, std::string_view name = kInstanceName);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  Outcome outcome() const { return outcome_; }
  bool anotherRunning() const { return outcome_ == Outcome::AnotherRunning; }

 private:
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unchecked;
};

}  // namespace qinglan
