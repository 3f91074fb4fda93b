// Web views stay on the program's own pages.
#include "platform/platform_app.hpp"
#include "shell/identity.hpp"

namespace cr::desktop {
namespace {

bool starts_with(std::string_view s, std::string_view p) { return s.rfind(p, 0) == 0; }

bool for_system_handler(std::string_view uri) {
  return starts_with(uri, "http://") || starts_with(uri, "https://") || starts_with(uri, "mailto:") ||
         starts_with(uri, "tel:");
}

gboolean on_decide(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
  // Returning FALSE leaves response decisions to WebKit's default handling.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  const char* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  std::string_view uri = raw ? raw : "";
  std::string own = std::string(kPageOrigin) + "/";
  // Only navigations inside the view to the program's own origin are used. A new-window request,
  // even for an own page, falls through and is ignored.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && starts_with(uri, own)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  guint mods = webkit_navigation_action_get_modifiers(action);
  // Only a user gesture that asks for a new window, or a click with Control or Shift held, counts.
  // A plain click on an https link is therefore ignored and opens nothing.
  bool user_link = webkit_navigation_action_is_user_gesture(action) &&
                   (new_window || (mods & (GDK_CONTROL_MASK | GDK_SHIFT_MASK)));
  if (user_link && for_system_handler(uri)) {
    std::string target(uri);
    gtk_show_uri_on_window(GTK_WINDOW(data), target.c_str(), GDK_CURRENT_TIME, nullptr);
  }
  // Every request not accepted above is ignored, whether or not it was handed to the system.
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace

void guard_navigation(WebKitWebView* view, GtkWindow* window) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide), window);
}

}  // namespace cr::desktop
