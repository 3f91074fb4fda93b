// The command bridge: a script message handler with reply, JSON text both ways.
#include "platform/platform_app.hpp"
#include "shell/identity.hpp"

namespace cr::desktop {
namespace {

constexpr const char* kHandler = "cr";

struct BridgeData {
  PlatformApp* app;
  std::string label;
};

// True when the view that sent the message shows one of the program's own pages.
bool from_own_page(PlatformApp& app, const std::string& label) {
  GtkWindow* window = find_window(app, label);
  if (!window) return false;
  auto it = app.views.find(window);
  if (it == app.views.end()) return false;
  const char* uri = webkit_web_view_get_uri(it->second);
  std::string prefix = std::string(kPageOrigin) + "/";
  return uri && std::string_view(uri).rfind(prefix, 0) == 0;
}

// The context that answers are built in, the program's own for its whole run. The
// message's context belongs to the engine, which may drop it while a command is
// pending; a reference kept past the handler would leave the last release, and the
// teardown of a whole JavaScript machine, to the reply.
JSCContext* answer_context() {
  static JSCContext* ctx = jsc_context_new();
  return ctx;
}

void answer(WebKitScriptMessageReply* reply, const CommandResult& result) {
  std::string text = reply_envelope(result);
  JSCValue* value = jsc_value_new_string(answer_context(), text.c_str());
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* d = static_cast<BridgeData*>(data);
  PlatformApp& app = *d->app;
  if (!from_own_page(app, d->label)) {
    webkit_script_message_reply_return_error_message(reply, "commands are served to the program's own pages only");
    return TRUE;
  }
  if (!jsc_value_is_string(value)) {
    webkit_script_message_reply_return_error_message(reply, "a command message must be JSON text");
    return TRUE;
  }
  char* raw = jsc_value_to_string(value);
  std::string text = raw ? raw : "";
  g_free(raw);
  auto msg = parse_command_message(text);
  if (!msg) {
    answer(reply, unexpected(msg.error()));
    return TRUE;
  }
  webkit_script_message_reply_ref(reply);
  CommandCall call{std::move(msg->name), std::move(msg->body), d->label, nullptr};
  call.respond = [reply](CommandResult r) {
    // Asynchronous commands answer from a worker; the reply belongs to the main thread.
    run_on_main([reply, r = std::move(r)] {
      answer(reply, r);
      webkit_script_message_reply_unref(reply);
    });
  };
  dispatch_or_refuse(app.dispatcher, std::move(call));
  return TRUE;
}

void free_bridge_data(gpointer data, GClosure*) { delete static_cast<BridgeData*>(data); }

}  // namespace

void attach_bridge(PlatformApp& app, WebKitUserContentManager* manager, const std::string& label) {
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandler, nullptr);
  std::string signal = std::string("script-message-with-reply-received::") + kHandler;
  g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(on_message), new BridgeData{&app, label},
                        free_bridge_data, GConnectFlags(0));
}

}  // namespace cr::desktop
