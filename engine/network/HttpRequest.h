#pragma once
// What one HTTP exchange sends and what comes back.

#include <chrono>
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
};

struct HttpResponse {
  // The HTTP status, or 0 when no status line arrived (refused, reset, TLS failure,
  // time-out); then `errorText` says why.
  long statusCode = 0;
  std::string body;
  std::string errorText;

  bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }
};

}  // namespace engine
