#pragma once
// The TLS stream both the seat request and the room connection use, and the step they
// share: telling OpenSSL which peer to expect.

#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <string>

namespace realtime::detail {

using TlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;

// The certificate must name `host` (a DNS name, or an IP address as such); a name is also
// sent as the server name. False when OpenSSL refuses the name.
bool expectPeer(TlsStream& stream, const std::string& host);

}  // namespace realtime::detail
