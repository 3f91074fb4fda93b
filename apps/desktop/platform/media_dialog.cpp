// The media import's open-file dialog. It is shown on the main thread without
// blocking it; the import task waits for the answer.
#include <future>

#include "media/media_files.hpp"
#include "platform/platform_app.hpp"

namespace cr::desktop {
namespace {

// GTK 3's patterns are case-sensitive: "png" becomes "*.[pP][nN][gG]".
std::string any_case_pattern(std::string_view extension) {
  // Characters without case, such as digits, are copied unchanged, so "mp4" becomes "*.[mM][pP]4".
  std::string pattern = "*.";
  for (char c : extension) {
    const char lower = static_cast<char>(g_ascii_tolower(c));
    const char upper = static_cast<char>(g_ascii_toupper(c));
    if (lower == upper) {
      pattern += c;
    } else {
      pattern += '[';
      pattern += lower;
      pattern += upper;
      pattern += ']';
    }
  }
  return pattern;
}

// Lives on the heap so that it outlives the posted call that shows the dialog; on_response deletes
// it once the promise is set.
struct DialogJob {
  std::promise<Host::PickedFiles> answer;
};

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* job = static_cast<DialogJob*>(data);
  // Stays empty when the dialog is cancelled or closed. When it is accepted, the vector may still
  // be empty if none of the chosen files has a local path.
  std::optional<std::vector<std::filesystem::path>> picked;
  if (response == GTK_RESPONSE_ACCEPT) {
    picked.emplace();
    GSList* files = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(dialog));
    for (GSList* f = files; f; f = f->next) {
      // Files that are not local (a network location) have no path and are dropped.
      if (char* path = g_file_get_path(G_FILE(f->data))) {
        picked->emplace_back(path);
        g_free(path);
      }
    }
    // The list holds a reference to each GFile, and these are released together with it.
    g_slist_free_full(files, g_object_unref);
  }
  job->answer.set_value(std::move(picked));
  delete job;
  // Drops the reference taken by gtk_file_chooser_native_new, once the answer has been delivered.
  g_object_unref(dialog);
}

void show_dialog(PlatformApp& app, DialogJob* job) {
  // With no main window the parent is null and the dialog opens without a parent.
  GtkWindow* parent = find_window(app, "main");
  const std::string title(kImportDialogTitle);
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, TRUE);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  for (const FileFilter& f : import_dialog_filters()) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const std::string& ext : f.extensions) gtk_file_filter_add_pattern(filter, any_case_pattern(ext).c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
  }
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), job);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace

Host::PickedFiles PlatformHost::pick_media_files() {
  // Waiting here would block the very loop that has to run the dialog and deliver its response.
  if (g_main_context_is_owner(g_main_context_default()))
    return unexpected(std::string("the file dialog cannot wait on the main thread"));
  auto* job = new DialogJob;
  auto answer = job->answer.get_future();
  run_on_main([app = &app_, job] { show_dialog(*app, job); });
  // Blocks this worker until on_response fulfils the promise.
  return answer.get();
}

}  // namespace cr::desktop
