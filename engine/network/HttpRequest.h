#pragma once
// What one HTTP exchange sends and what comes back.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put, Delete };

const char* toString(HttpMethod method);

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  // Whole header lines, "Name: value", sent in this order.
  std::vector<std::string> headers;
  std::string body;
  // Bound on the whole exchange; zero takes the client's default.
  std::chrono::milliseconds timeout{0};
  // A PEM file of the CAs trusted for this peer; empty takes the client's choice.
  std::string caFile;
  // A reply body longer than this ends the transfer as a failure, so a peer cannot make
  // us hold more than we would ever read.
  std::size_t maxReplyBytes = kDefaultMaxReplyBytes;

  static constexpr std::size_t kDefaultMaxReplyBytes = 16u << 20;
};

// The URL as a log may show it: scheme, host and path; user info and the query, which
// may carry credentials, are left out.
std::string urlForLog(const std::string& url);

struct HttpResponse {
  // The HTTP status, or 0 when no status line arrived (refused, reset, TLS failure,
  // time-out); then `errorText` says why.
  long statusCode = 0;
  std::string body;
  std::string errorText;

  bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }
};

}  // namespace engine
