/*
 * Turns one GET into an online flag and a clock reading. CheckInternetConnection goes through
 * GetConnection to fetch the date header and stores the outcome in the static HasInternet and
 * Today before it calls back, so the callback already sees the new values. GetInternetTime answers
 * from Today when it can and otherwise runs that same check.
 */
#include "sdk/HalvexNetworkConnection.hpp"

#include <utility>

#include "engine/core/Console.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/http/HttpDate.hpp"
#include "platform/http/HttpDispatcher.hpp"

void HalvexNetworkConnection::CheckInternetConnection(std::function<void(bool)> callback) {
  GetConnection(std::string(kWebsite), "date",
                [callback = std::move(callback)](bool ok, const std::string& header) {
                  HasInternet = ok;
                  if (ok) {
                    if (const auto date = platform::HttpDate::Parse(header)) {
                      Today = *date;
                    } else {
                      engine::Console::Warning(
                          "Connectivity page sent no readable date; the time stays as it was");
                    }
                  }
                  if (callback) callback(HasInternet);
                });
}

void HalvexNetworkConnection::GetConnection(std::string website, std::string requestedHeader,
                                            std::function<void(bool, std::string)> callback) {
  platform::HttpRequest request;
  request.path = std::move(website);
  platform::ServicesContext::Get().Http().Send(
      std::move(request), [header = std::move(requestedHeader),
                           callback = std::move(callback)](const platform::HttpResponse& response) {
        if (!callback) return;
        if (response.result == platform::HttpResult::ConnectionError) {
          callback(false, std::string());
          return;
        }
        callback(true, header.empty() ? std::string() : response.Header(header));
      });
}

void HalvexNetworkConnection::GetInternetTime(
    std::function<void(bool, std::chrono::sys_seconds)> callback) {
  // Today is the moment of the last dated check, not a running clock: it does not advance between
  // checks.
  if (Today != kUnknownDate) {
    if (callback) callback(true, Today);
    return;
  }
  CheckInternetConnection([callback = std::move(callback)](bool ok) {
    // Today can still be kUnknownDate here, after a failed check or after a good one without a
    // readable date, so ok alone does not promise a time.
    if (callback) callback(ok, Today);
  });
}

void HalvexNetworkConnection::Reset() {
  Today = kUnknownDate;
  HasInternet = false;
}
