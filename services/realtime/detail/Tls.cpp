/*
 * Builds the client's TLS context and binds a stream to the host it must reach. The context
 * demands a certificate that verifies against the given CA file or the system's defaults, but does
 * not check whose it is; expectPeer() adds that, and must run before the handshake.
 */
#include "services/realtime/detail/Tls.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl/context.hpp>

#include "services/realtime/detail/TlsStream.h"

namespace realtime::detail {

TlsContext makeTlsContext(const std::string& caFile, std::string& error) {
  try {
    auto context = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
    context->set_options(boost::asio::ssl::context::no_sslv2 | boost::asio::ssl::context::no_sslv3 |
                         boost::asio::ssl::context::no_tlsv1 | boost::asio::ssl::context::no_tlsv1_1);
    context->set_verify_mode(boost::asio::ssl::verify_peer);
    if (caFile.empty()) {
      context->set_default_verify_paths();
    } else {
      context->load_verify_file(caFile);
    }
    return context;
  } catch (const std::exception& e) {
    // Loading a bad CA file throws; callers see null and the reason instead.
    error = e.what();
    return nullptr;
  }
}

bool expectPeer(TlsStream& stream, const std::string& host) {
  SSL* ssl = stream.native_handle();
  X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
  boost::system::error_code notAnAddress;
  boost::asio::ip::make_address(host, notAnAddress);
  // An address is matched against the certificate's IP entries, and no server name is sent, since
  // that extension carries DNS names only.
  if (!notAnAddress) return X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
  // "*.example.com" may still match, but "w*.example.com" may not.
  X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  return SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 && X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0) == 1;
}

}  // namespace realtime::detail
