/*
 * Runs one blocking HTTPS exchange per call on libcurl and turns its outcome into a response or an
 * exception. Get and Post both end in Perform, which takes a fresh easy handle each time, so calls
 * share just the client's settings and header list. While the transfer runs, libcurl calls back
 * into WriteBody and ReadHeader, which fill the response's body and status line in place. The
 * charset helpers work later and separately, when a caller asks the response for text.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/base/Cp1252.h"
#include "platform/base/Text.h"

namespace vorna {

EHTTPProtocolError::EHTTPProtocolError(int errorCode, std::string statusLine, std::string body, std::string contentType)
    : Exception(std::move(statusLine)),
      errorCode_(errorCode),
      body_(std::move(body)),
      contentType_(std::move(contentType)) {}

namespace {

// Global set-up must come before the first easy handle and must not run twice at once; the
// constructor calls this, and call_once makes threads that build clients together wait for a
// single run.
void InitCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlEasy {
    CURL* h = curl_easy_init();
    ~CurlEasy() {
        if (h) curl_easy_cleanup(h);
    }
};

// Owns the header lines, which libcurl reads during the transfer without copying the list, so it
// must outlive curl_easy_perform.
struct CurlList {
    curl_slist* list = nullptr;
    ~CurlList() { curl_slist_free_all(list); }
    void Add(const std::string& line) {
        // A failed append returns null and leaves the old list intact; going through next keeps
        // that list reachable for the destructor.
        curl_slist* next = curl_slist_append(list, line.c_str());
        if (!next) throw EHTTPError("Memória insuficiente para montar a requisição HTTPS");
        list = next;
    }
};

// The body read so far and the most it may hold; a write past the limit ends the transfer.
struct BoundedBody {
    std::string& body;
    int64_t max;
    // Tells Perform that the limit ended the transfer, since libcurl reports just a general write
    // error.
    bool exceeded = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& b = *static_cast<BoundedBody*>(user);
    const size_t n = size * count;
    // A body of exactly max bytes passes: with max 100 and 90 held, a chunk of 10 is taken and one
    // of 11 refused. A max of 0 skips the check.
    if (b.max > 0 && static_cast<int64_t>(b.body.size() + n) > b.max) {
        b.exceeded = true;
        b.body.clear();
        b.body.shrink_to_fit();
        return CURL_WRITEFUNC_ERROR;
    }
    b.body.append(data, n);
    return n;
}

// Keeps the status line of the last answer (an interim 100 Continue comes before the real one).
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    // The line comes with a length and no closing zero. Returning any count other than the one
    // received would abort the transfer.
    const std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) *static_cast<std::string*>(user) = Trim(line);
    return size * count;
}

// Changes ASCII letters alone, so the result doesn't depend on the locale and other bytes stay as
// they are.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The address without its query, for error texts.
std::string AddressOf(const std::string& url) { return url.substr(0, url.find('?')); }

}  // namespace

// Walks the parameters after each semicolon. For 'text/html; Charset="UTF-8"' the lowered
// parameter is 'charset="utf-8"'; cutting 7 characters leaves '="utf-8"', then the equals sign and
// the quotes go, giving 'utf-8'.
std::string ContentTypeCharset(std::string_view contentType) {
    const std::string lower = Lower(contentType);
    for (size_t at = lower.find(';'); at != std::string::npos; at = lower.find(';', at + 1)) {
        std::string param = Trim(std::string_view(lower).substr(at + 1, lower.find(';', at + 1) - at - 1));
        if (param.rfind("charset", 0) != 0) continue;
        std::string value = Trim(std::string_view(param).substr(7));
        // Skips a longer name that merely starts with "charset", and a parameter without a value.
        if (value.empty() || value[0] != '=') continue;
        value = Trim(std::string_view(value).substr(1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return "";
}

std::string DecodeCharset(std::string_view bytes, std::string_view charset) {
    const std::string cs = Lower(charset);
    // ASCII is a subset of UTF-8, so these bytes need no conversion; an absent charset counts as
    // UTF-8.
    if (cs.empty() || cs == "utf-8" || cs == "utf8" || cs == "us-ascii" || cs == "ascii") return std::string(bytes);
    if (cs == "windows-1252" || cs == "cp1252") return DecodeCp1252(bytes);
    if (cs == "iso-8859-1" || cs == "latin1" || cs == "iso8859-1" || cs == "l1") {
        std::string out;
        // A Latin-1 byte equals its code point (0xE9 is U+00E9). The unsigned type keeps bytes
        // from 0x80 up from turning negative.
        for (unsigned char b : bytes) out += Utf8Char(b);
        return out;
    }
    throw EConvertError("Conjunto de caracteres não suportado na resposta HTTP: " + std::string(charset));
}

std::string THttpResponse::Text() const { return DecodeCharset(Body, ContentTypeCharset(ContentType)); }

// Works byte by byte, so "é" (C3 A9) gives "%C3%A9" and "/" gives "%2F"; encode single segments or
// values, not a whole address.
std::string PercentEncode(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

THttpClient::THttpClient() { InitCurl(); }
THttpClient::~THttpClient() = default;

void THttpClient::SetHeader(std::string_view name, std::string_view value) {
    for (auto& [n, v] : headers_)
        if (SameText(n, name)) {
            // The entry keeps its place in the order and the spelling of its first name.
            v = std::string(value);
            return;
        }
    headers_.emplace_back(std::string(name), std::string(value));
}

THttpResponse THttpClient::Get(const std::string& url) { return Perform(url, nullptr); }

THttpResponse THttpClient::Post(const std::string& url, std::string_view body) { return Perform(url, &body); }

// A null body means GET; a pointer to an empty view still sends a POST.
THttpResponse THttpClient::Perform(const std::string& url, const std::string_view* body) {
    CurlEasy easy;
    if (!easy.h) throw EHTTPError("Não foi possível iniciar a requisição HTTPS");
    CURL* h = easy.h;
    char error[CURL_ERROR_SIZE] = {};
    THttpResponse r;
    CurlList headers;
    for (const auto& [name, value] : headers_) {
        // A line break in a header would start another header: refused, without naming the value.
        if (value.find_first_of("\r\n") != std::string::npos || name.find_first_of("\r\n:") != std::string::npos)
            throw EHTTPError("Cabeçalho HTTP inválido: " + name);
        headers.Add(name + ": " + value);
    }
    // A name with nothing after the colon removes libcurl's own Expect header, so a large POST
    // doesn't wait for a 100 Continue.
    headers.Add("Expect:");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!CAFile.empty()) {
        curl_easy_setopt(h, CURLOPT_CAINFO, CAFile.c_str());
        // Clears the default certificate directory, which would otherwise be trusted alongside
        // CAFile.
        curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
    }
    // Keeps libcurl from using signals for time-outs, which would disturb a multithreaded process.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(ConnectTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(TimeoutSeconds));
    if (LowSpeedBytesPerSecond > 0 && LowSpeedSeconds > 0) {
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(LowSpeedBytesPerSecond));
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(LowSpeedSeconds));
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.list);
    // An announced length over the limit is refused before the body comes; an unannounced one
    // (chunked, or a length that lies) is stopped by the write callback.
    BoundedBody sink{r.Body, MaxResponseBytes};
    if (MaxResponseBytes > 0) curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxResponseBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &r.StatusLine);
    if (body) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying, so the caller's bytes must last until the
        // transfer ends. The explicit size is needed because a view has no closing zero and may
        // hold zero bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK) {
        // The limit shows up in two ways: the flag from WriteBody, or libcurl's own refusal of the
        // announced length.
        const bool tooLong = sink.exceeded || rc == CURLE_FILESIZE_EXCEEDED;
        const std::string why = tooLong  ? "resposta do serviço maior que " + std::to_string(MaxResponseBytes) + " bytes"
                                : error[0] ? std::string(error)
                                           : std::string(curl_easy_strerror(rc));
        throw EHTTPError("Falha na requisição HTTPS a " + AddressOf(url) + ": " + why);
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    r.StatusCode = static_cast<int>(status);
    char* type = nullptr;
    curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type);
    // The string belongs to the handle and goes with it, so it is copied here; null means no
    // content type came.
    if (type) r.ContentType = type;
    if (r.StatusLine.empty()) r.StatusLine = "HTTP " + std::to_string(r.StatusCode);
    // libcurl counts an error status as a completed transfer, so the body is already here to
    // travel with the exception. An unfollowed redirect such as 302 raises too.
    if (r.StatusCode < 200 || r.StatusCode > 299)
        throw EHTTPProtocolError(r.StatusCode, r.StatusLine, std::move(r.Body), r.ContentType);
    return r;
}

}  // namespace vorna
