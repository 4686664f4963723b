#pragma once
// TLS for connections to a secure server: the peer's certificate chain is verified against
// the system's certificate store or a given CA file, and its name (or IP address) must match.

#include <memory>
#include <string>

namespace boost::asio::ssl {
class context;
}

namespace realtime::detail {

// Null for plain connections.
using TlsContext = std::shared_ptr<boost::asio::ssl::context>;

// A client context; null (with the reason in `error`) when the CA file cannot be read.
TlsContext makeTlsContext(const std::string& caFile, std::string& error);

}  // namespace realtime::detail
