#pragma once
// The item catalogue: item ID → definition, downloaded once at start-up on a
// worker thread and published as one finished document, so a reader sees
// either nothing or all of it.
//
// An ItemCatalogue is a handle: copies share one catalogue, which lives as
// long as any of them, so a download may hold one past the client's end.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include "core/worker_tally.h"
#include "protocol/json_document.h"

namespace qinglan {

// What an item is; every value as text, empty when missing.
struct ItemDefinition {
  std::string name;          // 名称
  std::string description;   // 描述
  std::string kind;          // 类型
  std::string martial;       // 武学
  std::string dao;           // 道法
  std::string defence;       // 防御
  std::string health;        // 血量
  std::string agility;       // 身法
  std::string durability;    // 耐久: the maximum
  std::string specialKind;   // 特殊类型
  std::string specialValue;  // 特殊属性
};

class ItemCatalogue {
 public:
  ItemCatalogue();
  // Copies share; there is no moved-from empty handle.
  ItemCatalogue(const ItemCatalogue&) = default;
  ItemCatalogue& operator=(const ItemCatalogue&) = default;

  // The current document: the empty one until published. Never null.
  std::shared_ptr<const JsonDocument> snapshot() const;
  // Publishes the finished document; only the first publication counts,
  // the catalogue is never replaced during a run.
  bool publish(JsonDocument document);
  bool isPublished() const;

  // The text at ID + "/" + member; empty when either is missing.
  std::string definitionText(std::string_view id, std::string_view member) const;
  // All members of one definition, read from a single snapshot.
  ItemDefinition definition(std::string_view id) const;

 private:
  struct Shared {
    std::mutex mutex;
    std::shared_ptr<const JsonDocument> document;
    bool published = false;
  };
  std::shared_ptr<Shared> shared_;
};

// The web GET helper: URL → body, empty on any failure.
using WebFetch = std::function<std::string(const std::string& url)>;

// The catalogue's address on the item-data host.
std::string catalogueUrl(std::string_view itemDataHost);

// Fetches the catalogue (a GBK body), parses it and publishes it. A failed
// fetch or a body that is not a JSON object leaves the catalogue empty for
// the rest of the run; the result says whether it was published.
bool downloadCatalogue(const WebFetch& fetch, std::string_view itemDataHost, ItemCatalogue catalogue);

// Runs downloadCatalogue on a worker counted by `workers`; the worker holds
// its own handle of the catalogue and joins nobody.
void startCatalogueDownload(WebFetch fetch, std::string itemDataHost, const ItemCatalogue& catalogue,
                            const std::shared_ptr<WorkerTally>& workers);

}  // namespace qinglan
