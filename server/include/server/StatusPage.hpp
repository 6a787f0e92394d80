#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/EventStore.hpp"
#include "server/RemoteConfigFile.hpp"

namespace services {

// What the status page shows; gathered by the host at each request.
struct StatusPageData {
  std::string baseUrl;
  // The moment of the request as an HTTP date.
  std::string generatedAt;
  RemoteConfigDocument remoteConfig;
  struct Service {
    std::string name;
    std::int64_t total = 0;
    std::vector<EventStore::NameCount> counts;
    std::vector<EventStore::StoredEvent> latest;
  };
  std::vector<Service> services;
};

// The page as one HTML document; every text taken from files and events is escaped.
std::string RenderStatusPage(const StatusPageData& data);

// Escapes text for HTML content and attribute values.
std::string EscapeHtml(std::string_view text);

}  // namespace services
