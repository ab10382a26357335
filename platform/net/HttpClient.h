// The platform's HTTPS client, on libcurl: GET and POST with request headers and body bytes, the
// answer's status, content type and body bytes. Only https addresses are reached; the peer's
// certificate and host name are always verified, against the system's store or against the one CA
// bundle the caller names, and redirects are never followed (headers would go to another host).
// No text this unit produces (errors included) ever holds a request header or a request body.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/SysUtils.h"

namespace vorna {

// The server answered with a status outside 2xx: the status line is the message; the status code
// and the answer's body travel with it.
class EHTTPProtocolError : public Exception {
public:
    EHTTPProtocolError(int errorCode, std::string statusLine, std::string body, std::string contentType = "");
    int ErrorCode() const { return errorCode_; }
    // The answer's body as received (bytes), and its content type.
    const std::string& ErrorMessage() const { return body_; }
    const std::string& ContentType() const { return contentType_; }
    const char* ClassName() const override { return "EHTTPProtocolError"; }

private:
    int errorCode_;
    std::string body_;
    std::string contentType_;
};

// The request did not get an answer: no connection, a refused certificate, a time-out, an address
// that is not https, an answer cut short or longer than the client takes.
VORNA_EXCEPTION_CLASS(EHTTPError, Exception)

struct THttpResponse {
    int StatusCode = 0;
    std::string StatusLine;    // "HTTP/1.1 200 OK"
    std::string ContentType;   // as the server sent it, "" when it sent none
    std::string Body;          // bytes
    // The body as UTF-8 text, decoded by the content type's charset (UTF-8 when it names none;
    // ISO-8859-1, Windows-1252 and US-ASCII are known). Another charset raises EConvertError.
    std::string Text() const;
};

// The charset parameter of a content type, lower case ("" when there is none).
std::string ContentTypeCharset(std::string_view contentType);
// The bytes decoded from the charset to UTF-8, as THttpResponse::Text does.
std::string DecodeCharset(std::string_view bytes, std::string_view charset);

// Percent-encoding of a text for a path segment or a query value: every byte of its UTF-8 form but
// the unreserved characters (A-Z a-z 0-9 - . _ ~) becomes %XX.
std::string PercentEncode(std::string_view text);

class THttpClient {
public:
    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;
    THttpClient(THttpClient&&) = default;
    THttpClient& operator=(THttpClient&&) = default;

    // A PEM file of the certificate authorities to trust instead of the system's store; empty
    // trusts the system's store.
    std::string CAFile;
    int ConnectTimeoutSeconds = 30;   // the connection and the TLS handshake
    int TimeoutSeconds = 300;         // the whole exchange
    // A transfer that moves fewer than LowSpeedBytesPerSecond for LowSpeedSeconds in a row ends
    // as a time-out; either at 0 switches the check off.
    int LowSpeedBytesPerSecond = 0;
    int LowSpeedSeconds = 0;
    // The most bytes an answer's body (a refused status's too) may have: a longer one, announced
    // or sent, ends the exchange with EHTTPError "... resposta do serviço maior que N bytes" and
    // nothing of it is kept. 0 takes no limit.
    int64_t MaxResponseBytes = kDefaultMaxResponseBytes;
    static constexpr int64_t kDefaultMaxResponseBytes = 8 * 1024 * 1024;

    // Request headers, sent in the order added; a name added again replaces the earlier value.
    void SetHeader(std::string_view name, std::string_view value);
    void ClearHeaders() { headers_.clear(); }
    const std::vector<std::pair<std::string, std::string>>& Headers() const { return headers_; }

    // A status outside 2xx raises EHTTPProtocolError; no answer raises EHTTPError.
    THttpResponse Get(const std::string& url);
    THttpResponse Post(const std::string& url, std::string_view body);

private:
    THttpResponse Perform(const std::string& url, const std::string_view* body);
    std::vector<std::pair<std::string, std::string>> headers_;
};

}  // namespace vorna
