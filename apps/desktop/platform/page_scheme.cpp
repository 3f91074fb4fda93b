// The embedded pages under "cantoradiant://app/", with the content-security policy.
#include <libsoup/soup.h>

#include <map>
#include <mutex>

#include "platform/platform_app.hpp"
#include "shell/identity.hpp"

namespace cr::desktop {
namespace {

// Every page decompressed once, on a worker, while the toolkit starts: a request
// then costs a lookup and a stream over bytes already in memory.
class PageBodies {
 public:
  // Only a reference to the page set is kept, so that set must outlive this object.
  explicit PageBodies(const PageSet& pages) : pages_(pages) {}

  // Waits for a decompression in progress on another thread.
  void fill() {
    // The first caller does the decompression; concurrent callers block in call_once until it
    // finishes, and later calls return at once.
    std::call_once(once_, [this] {
      for (const auto& file : pages_.files) {
        auto body = decompress_page(file);
        // Every file gets an entry, including those that failed, so a request for a broken page
        // reports its decompression error instead of "not found".
        Entry& e = entries_[std::string(file.path)];
        if (body)
          e.body = g_bytes_new(body->data(), body->size());
        else
          e.error = body.error();
      }
    });
  }

  struct Entry {
    GBytes* body = nullptr;  // kept for the life of the process
    std::string error;
  };

  // Calling fill first means a request that arrives before the worker finishes waits for the
  // bodies rather than missing them.
  const Entry* find(std::string_view path) {
    fill();
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  const PageSet& pages_;
  std::once_flag once_;
  // The transparent comparator lets find look up a string_view without building a std::string.
  std::map<std::string, Entry, std::less<>> entries_;
};

void fail(WebKitURISchemeRequest* request, const std::string& message) {
  GError* err = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message.c_str());
  webkit_uri_scheme_request_finish_error(request, err);
  g_error_free(err);
}

struct SchemeData {
  PlatformApp* app;
  PageBodies bodies;
};

void serve(WebKitURISchemeRequest* request, gpointer data) {
  auto* scheme = static_cast<SchemeData*>(data);
  std::string uri = webkit_uri_scheme_request_get_uri(request);
  std::string prefix = std::string(kPageOrigin) + "/";
  // Any URI of this scheme outside the page origin, such as another host, is refused before the
  // path is looked up.
  if (uri.rfind(prefix, 0) != 0) return fail(request, "not found: " + uri);
  std::string path = webkit_uri_scheme_request_get_path(request);
  const PageBodies::Entry* file = scheme->bodies.find(path);
  if (!file) return fail(request, "not found: " + path);
  // A page that failed to decompress is answered with the stored error text.
  if (!file->body) return fail(request, file->error);

  // The stream reads straight from the shared bytes, so each request copies no page data.
  GInputStream* stream = g_memory_input_stream_new_from_bytes(file->body);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(file->body)));
  const std::string type(mime_type_for(path));
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  // The content-security policy is attached only to HTML responses; every response gets nosniff.
  if (type == "text/html")
    soup_message_headers_append(headers, "Content-Security-Policy", scheme->app->context.html_csp.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  // The local references are released once the request has been finished with the response.
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace

void register_page_scheme(PlatformApp& app) {
  auto* scheme = new SchemeData{&app, PageBodies(app.context.pages)};  // lives as long as the process
  // Decompression starts on a worker at once, so the first page request usually finds it already
  // done.
  app.tasks.spawn([scheme] { scheme->bodies.fill(); });
  const std::string name(kPageScheme);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(app.web_context);
  // Registering the scheme as secure and CORS-enabled lets its pages count as a secure context and
  // make cross-origin requests.
  webkit_security_manager_register_uri_scheme_as_secure(security, name.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, name.c_str());
  // No destroy notify is given, consistent with the scheme data living for the whole process.
  webkit_web_context_register_uri_scheme(app.web_context, name.c_str(), serve, scheme, nullptr);
}

}  // namespace cr::desktop
