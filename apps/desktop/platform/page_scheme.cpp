// The embedded pages under "cantoradiant://app/", with the content-security policy.
#include <libsoup/soup.h>

#include "platform/platform_app.hpp"
#include "shell/identity.hpp"

namespace cr::desktop {
namespace {

void fail(WebKitURISchemeRequest* request, const std::string& message) {
  GError* err = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message.c_str());
  webkit_uri_scheme_request_finish_error(request, err);
  g_error_free(err);
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  auto* app = static_cast<PlatformApp*>(data);
  std::string uri = webkit_uri_scheme_request_get_uri(request);
  std::string prefix = std::string(kPageOrigin) + "/";
  if (uri.rfind(prefix, 0) != 0) return fail(request, "not found: " + uri);
  std::string path = webkit_uri_scheme_request_get_path(request);
  const EmbeddedFile* file = find_page(app->context.pages, path);
  if (!file) return fail(request, "not found: " + path);
  auto body = decompress_page(*file);
  if (!body) return fail(request, body.error());

  auto* bytes = new std::string(std::move(body).value());
  GInputStream* stream = g_memory_input_stream_new_from_data(
      bytes->data(), static_cast<gssize>(bytes->size()), [](gpointer) {});
  g_object_set_data_full(G_OBJECT(stream), "cr-body", bytes, [](gpointer p) { delete static_cast<std::string*>(p); });
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(bytes->size()));
  std::string_view type = mime_type_for(path);
  webkit_uri_scheme_response_set_content_type(response, std::string(type).c_str());
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", std::string(type).c_str());
  if (type == "text/html")
    soup_message_headers_append(headers, "Content-Security-Policy", app->context.html_csp.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace

void register_page_scheme(PlatformApp& app) {
  std::string scheme(kPageScheme);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(app.web_context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  webkit_web_context_register_uri_scheme(app.web_context, scheme.c_str(), serve, &app, nullptr);
}

}  // namespace cr::desktop
