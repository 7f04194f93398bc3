#include "zone/server/sign_in_queue.h"

#include <algorithm>

namespace qinglan::zone {
namespace {

constexpr std::size_t kKnownGroupsPerAccount = 4;

}  // namespace

bool SignInQueue::knownAddress(const std::string& accountKey, const std::string& group) const {
  auto known = knownGroups_.find(accountKey);
  return known != knownGroups_.end() &&
         std::find(known->second.begin(), known->second.end(), group) != known->second.end();
}

SignInQueue::Admit SignInQueue::add(AuthJob job, const std::string& addressGroup) {
  Line& line = lines_[addressGroup];
  bool stranger = job.kind == AuthJob::Kind::Register || !knownAddress(job.accountKey, addressGroup);
  Admit verdict = Admit::Queued;
  if (line.entries.size() + line.running >= perAddress_) {
    verdict = Admit::AddressFull;
  } else if (stranger && strangerLoad_[job.accountKey] >= perAccount_) {
    verdict = Admit::AccountFull;
  }
  if (verdict != Admit::Queued) {
    if (line.entries.empty() && line.running == 0) lines_.erase(addressGroup);
    if (auto load = strangerLoad_.find(job.accountKey); load != strangerLoad_.end() && load->second == 0)
      strangerLoad_.erase(load);
    return verdict;
  }
  if (stranger) ++strangerLoad_[job.accountKey];
  waitingGroup_[job.connection] = addressGroup;
  if (line.entries.empty()) turns_.push_back(addressGroup);
  line.entries.push_back(Entry{std::move(job), stranger});
  return Admit::Queued;
}

void SignInQueue::release(const std::string& group, const std::string& accountKey, bool stranger) {
  if (stranger) {
    auto load = strangerLoad_.find(accountKey);
    if (load != strangerLoad_.end() && --load->second == 0) strangerLoad_.erase(load);
  }
  auto line = lines_.find(group);
  if (line != lines_.end() && line->second.entries.empty() && line->second.running == 0) lines_.erase(line);
}

void SignInQueue::dropConnection(ConnectionId id) {
  auto found = waitingGroup_.find(id);
  if (found == waitingGroup_.end()) return;
  std::string group = found->second;
  waitingGroup_.erase(found);
  Line& line = lines_[group];
  auto entry =
      std::find_if(line.entries.begin(), line.entries.end(), [id](const Entry& e) { return e.job.connection == id; });
  if (entry == line.entries.end()) return;
  std::string accountKey = entry->job.accountKey;
  bool stranger = entry->stranger;
  line.entries.erase(entry);
  if (line.entries.empty()) std::erase(turns_, group);
  release(group, accountKey, stranger);
}

std::chrono::milliseconds SignInQueue::waitFor(const std::string& group, const Entry& e, TimePoint now) const {
  auto wait = addressFailures_.wait(group, now);
  if (e.stranger && e.job.kind == AuthJob::Kind::Login)
    wait = std::max(wait, accountFailures_.wait(e.job.accountKey, now));
  return wait;
}

std::optional<AuthJob> SignInQueue::take(TimePoint now) {
  for (std::size_t tries = turns_.size(); tries > 0; --tries) {
    std::string group = turns_.front();
    turns_.pop_front();
    Line& line = lines_[group];
    auto ready = std::find_if(line.entries.begin(), line.entries.end(),
                              [&](const Entry& e) { return waitFor(group, e, now).count() == 0; });
    if (ready == line.entries.end()) {
      turns_.push_back(group);
      continue;
    }
    Entry entry = std::move(*ready);
    line.entries.erase(ready);
    ++line.running;
    if (!line.entries.empty()) turns_.push_back(group);
    waitingGroup_.erase(entry.job.connection);
    running_[entry.job.connection] = Running{group, entry.job.accountKey, entry.stranger};
    return std::move(entry.job);
  }
  return std::nullopt;
}

std::optional<SignInQueue::TimePoint> SignInQueue::nextAllowed(TimePoint now) const {
  std::optional<TimePoint> soonest;
  for (const auto& [group, line] : lines_)
    for (const Entry& e : line.entries) {
      TimePoint at = now + waitFor(group, e, now);
      if (!soonest || at < *soonest) soonest = at;
    }
  return soonest;
}

void SignInQueue::finished(const AuthJob& job, Verdict verdict, TimePoint now) {
  auto found = running_.find(job.connection);
  if (found == running_.end()) return;
  Running r = std::move(found->second);
  running_.erase(found);
  if (auto line = lines_.find(r.group); line != lines_.end() && line->second.running > 0) --line->second.running;
  if (verdict == Verdict::WrongPassword) {
    addressFailures_.failed(r.group, now);
    accountFailures_.failed(r.accountKey, now);
  } else if (verdict == Verdict::Accepted) {
    accountFailures_.forget(r.accountKey);
    auto& known = knownGroups_[r.accountKey];
    std::erase(known, r.group);
    known.insert(known.begin(), r.group);
    if (known.size() > kKnownGroupsPerAccount) known.pop_back();
  }
  release(r.group, r.accountKey, r.stranger);
}

}  // namespace qinglan::zone
