#include "items/item_catalogue.h"

#include <utility>

#include "protocol/text.h"

namespace qinglan {
namespace {

// IDs and member names are single path segments; anything that would walk
// elsewhere in the document reads as missing.
bool isSegment(std::string_view s) { return !s.empty() && s.find('/') == std::string_view::npos; }

std::string readDefinition(const JsonDocument& doc, std::string_view id, std::string_view member) {
  if (!isSegment(id) || !isSegment(member)) return {};
  std::string path(id);
  path += '/';
  path += member;
  return doc.text(path);
}

}  // namespace

ItemCatalogue::ItemCatalogue() : shared_(std::make_shared<Shared>()) {
  shared_->document = std::make_shared<const JsonDocument>();
}

std::shared_ptr<const JsonDocument> ItemCatalogue::snapshot() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->document;
}

bool ItemCatalogue::publish(JsonDocument document) {
  auto finished = std::make_shared<const JsonDocument>(std::move(document));
  std::lock_guard lock(shared_->mutex);
  if (shared_->published) return false;
  shared_->document = std::move(finished);
  shared_->published = true;
  return true;
}

bool ItemCatalogue::isPublished() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->published;
}

std::string ItemCatalogue::definitionText(std::string_view id, std::string_view member) const {
  return readDefinition(*snapshot(), id, member);
}

ItemDefinition ItemCatalogue::definition(std::string_view id) const {
  auto doc = snapshot();
  auto read = [&](std::string_view member) { return readDefinition(*doc, id, member); };
  return ItemDefinition{read("名称"), read("描述"), read("类型"), read("武学"),     read("道法"),    read("防御"),
                        read("血量"), read("身法"), read("耐久"), read("特殊类型"), read("特殊属性")};
}

std::string catalogueUrl(std::string_view itemDataHost) {
  return std::string(itemDataHost) + "/%E7%89%A9%E5%93%81%E6%95%B0%E6%8D%AE.json";
}

bool downloadCatalogue(const WebFetch& fetch, std::string_view itemDataHost, ItemCatalogue catalogue) {
  if (!fetch) return false;
  std::string body = fetch(catalogueUrl(itemDataHost));
  if (body.empty()) return false;
  JsonDocument doc;
  if (!doc.parse(gbkToUtf8(body)) || !doc.isObject()) return false;
  return catalogue.publish(std::move(doc));
}

void startCatalogueDownload(WebFetch fetch, std::string itemDataHost, const ItemCatalogue& catalogue,
                            const std::shared_ptr<WorkerTally>& workers) {
  WorkerTally::start(workers, [fetch = std::move(fetch), host = std::move(itemDataHost), catalogue] {
    downloadCatalogue(fetch, host, catalogue);
  });
}

}  // namespace qinglan
