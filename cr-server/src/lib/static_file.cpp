/*
 * Serves a file from disk for GET and HEAD. serve_file opens and stats the file, builds an ETag
 * from its size and nanosecond mtime plus a Last-Modified date, and answers 304 when a validator
 * matches and 416 for a range that starts past the end. Otherwise it streams the whole file, or
 * one byte range of it, through FileSpanBody. That body holds the opened file with an offset and a
 * length; its writer seeks once in init and then gives the serializer up to 64 KiB per call from
 * one reused buffer. The date, range and ETag helpers parse header text, and parse_range returns
 * ignore for anything it does not handle, which makes serve_file send the whole file.
 */
#include "lib/static_file.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <ranges>

namespace cr::server {
namespace fs = std::filesystem;

namespace {

// 64 KiB: both the largest read per get call and the largest buffer size.
constexpr std::size_t kChunk = 65536;

// A span of an open file, read in chunks by the serializer.
struct FileSpanBody {
  // Owns the opened file, which serve_file moves in together with the span to send.
  struct value_type {
    beast::file file;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
  };

  // The serializer's payload size is the span's length, not the file's size.
  static std::uint64_t size(const value_type& v) { return v.length; }

  class writer {
   public:
    using const_buffers_type = net::const_buffer;

    template <bool isRequest, class Fields>
    writer(http::header<isRequest, Fields>&, value_type& body) : body_(body) {}

    void init(beast::error_code& ec) {
      body_.file.seek(body_.offset, ec);
      remain_ = body_.length;
      // Seeks once, then reads go on in sequence. The buffer is min(65536, remain + 1) bytes, so
      // an empty span still gets a 1-byte buffer and a 10-byte span gets 11 bytes.
      buffer_ = std::make_unique<char[]>(static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, remain_ + 1)));
    }

    boost::optional<std::pair<const_buffers_type, bool>> get(beast::error_code& ec) {
      ec = {};
      if (remain_ == 0) return boost::none;
      // A 200000-byte span is read as 65536, 65536, 65536 and then 3392 bytes.
      const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, remain_));
      const std::size_t got = body_.file.read(buffer_.get(), want, ec);
      if (ec) return boost::none;
      if (got == 0) {
        ec = http::error::short_read;  // the file shrank while it was sent
        return boost::none;
      }
      remain_ -= got;
      // The bool tells the serializer whether more data follows; it is false on the last chunk.
      return {{const_buffers_type(buffer_.get(), got), remain_ > 0}};
    }

   private:
    value_type& body_;
    std::uint64_t remain_ = 0;
    std::unique_ptr<char[]> buffer_;
  };
};

std::string lower(std::string s) {
  // The unsigned char parameter keeps tolower from getting a negative value for high bytes.
  std::ranges::transform(s, s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Indexed by tm_wday and tm_mon when formatting, and searched when parsing.
constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::optional<std::uint64_t> read_number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be digits: "", "12a", "+5" and values past uint64 all give nullopt.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// Trims only spaces and tabs.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool etag_listed(std::string_view header, std::string_view etag) {
  // For the header "\"other\", \"5-abc\"", the second part trims to "\"5-abc\"" and matches that
  // ETag; "*" matches any ETag.
  for (auto part : std::views::split(header, ',')) {
    std::string_view tag = trim(std::string_view(part.begin(), part.end()));
    if (tag == "*") return true;
    if (tag.starts_with("W/")) tag.remove_prefix(2);  // weak comparison
    if (tag == etag) return true;
  }
  return false;
}

}  // namespace

std::string_view content_type_for(const fs::path& file) {
  static const std::array<std::pair<std::string_view, std::string_view>, 36> kTypes{{
      {".html", "text/html; charset=utf-8"}, {".htm", "text/html; charset=utf-8"},
      {".css", "text/css; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"}, {".json", "application/json"},
      {".webmanifest", "application/manifest+json"}, {".map", "application/json"},
      {".txt", "text/plain; charset=utf-8"}, {".xml", "application/xml"},
      {".wasm", "application/wasm"}, {".pdf", "application/pdf"},
      {".svg", "image/svg+xml"}, {".png", "image/png"},
      {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},
      {".gif", "image/gif"}, {".webp", "image/webp"},
      {".bmp", "image/bmp"}, {".ico", "image/x-icon"},
      {".avif", "image/avif"}, {".mp4", "video/mp4"},
      {".m4v", "video/mp4"}, {".webm", "video/webm"},
      {".mov", "video/quicktime"}, {".mkv", "video/x-matroska"},
      {".ogv", "video/ogg"}, {".ogg", "audio/ogg"},
      {".mp3", "audio/mpeg"}, {".wav", "audio/wav"},
      {".m4a", "audio/mp4"}, {".aac", "audio/aac"},
      {".woff", "font/woff"}, {".woff2", "font/woff2"},
      {".ttf", "font/ttf"}, {".otf", "font/otf"},
  }};
  // Lowercased so ".JPG" matches ".jpg"; a file with no extension gives "" and falls through to
  // octet-stream.
  const std::string ext = lower(file.extension().string());
  for (const auto& [e, type] : kTypes)
    if (e == ext) return type;
  return "application/octet-stream";
}

std::string format_http_date(std::time_t t) {
  std::tm tm{};
  // gmtime_r gives UTC, as the GMT suffix needs; the 29-character result fits the 40-byte buffer.
  gmtime_r(&t, &tm);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[static_cast<std::size_t>(tm.tm_wday)].data(),
                tm.tm_mday, kMonths[static_cast<std::size_t>(tm.tm_mon)].data(), tm.tm_year + 1900, tm.tm_hour,
                tm.tm_min, tm.tm_sec);
  return buf;
}

std::optional<std::time_t> parse_http_date(std::string_view s) {
  // "Sun, 06 Nov 1994 08:49:37 GMT"
  if (s.size() != 29 || s.substr(3, 2) != ", " || s.substr(25) != " GMT") return std::nullopt;
  if (std::ranges::find(kDays, s.substr(0, 3)) == kDays.end()) return std::nullopt;
  const auto month = std::ranges::find(kMonths, s.substr(8, 3));
  if (month == kMonths.end() || s[7] != ' ' || s[11] != ' ' || s[16] != ' ' || s[19] != ':' || s[22] != ':')
    return std::nullopt;
  const auto day = read_number(s.substr(5, 2)), year = read_number(s.substr(12, 4)),
             hour = read_number(s.substr(17, 2)), minute = read_number(s.substr(20, 2)),
             second = read_number(s.substr(23, 2));
  if (!day || !year || !hour || !minute || !second) return std::nullopt;
  std::tm tm{};
  tm.tm_mday = static_cast<int>(*day);
  tm.tm_mon = static_cast<int>(month - kMonths.begin());
  tm.tm_year = static_cast<int>(*year) - 1900;
  tm.tm_hour = static_cast<int>(*hour);
  tm.tm_min = static_cast<int>(*minute);
  tm.tm_sec = static_cast<int>(*second);
  return timegm(&tm);
}

// Worked cases on size 200000: "bytes=100-199" gives {100,100}, "-10" gives {199990,10},
// "0-999999" is clamped to {0,200000}, "-0" is unsatisfiable and "5-3" is ignore. On an empty file
// every range is unsatisfiable.
RangeRequest parse_range(std::string_view header, std::uint64_t size) {
  header = trim(header);
  if (!header.starts_with("bytes=")) return {};
  const std::string_view spec = trim(header.substr(6));
  if (spec.find(',') != std::string_view::npos) return {};
  const auto dash = spec.find('-');
  if (dash == std::string_view::npos) return {};
  const auto first = read_number(trim(spec.substr(0, dash)));
  const std::string_view last_text = trim(spec.substr(dash + 1));
  const auto last = read_number(last_text);
  if (!first) {
    // "-N": the last N bytes
    if (!last) return {};
    if (*last == 0 || size == 0) return {RangeRequest::unsatisfiable, {}};
    const std::uint64_t n = std::min(*last, size);
    return {RangeRequest::satisfiable, {size - n, n}};
  }
  // A non-empty end that is not a number, or that comes before the start, makes the whole header
  // ignored.
  if (!last_text.empty() && (!last || *last < *first)) return {};
  if (*first >= size) return {RangeRequest::unsatisfiable, {}};
  // An open end, or an end past the file, becomes the last byte, size - 1.
  const std::uint64_t end = last ? std::min(*last, size - 1) : size - 1;
  return {RangeRequest::satisfiable, {*first, end - *first + 1}};
}

http::message_generator serve_file(const Request& req, const fs::path& path) {
  beast::error_code ec;
  beast::file file;
  file.open(path.c_str(), beast::file_mode::scan, ec);
  struct stat st {};
  // A failed open, a failed fstat or something other than a regular file, such as a directory, all
  // become an empty 404.
  if (ec || ::fstat(file.native_handle(), &st) != 0 || !S_ISREG(st.st_mode))
    return empty_response(req, http::status::not_found);

  const auto size = static_cast<std::uint64_t>(st.st_size);
  const std::time_t mtime = st.st_mtim.tv_sec;
  char etag_buf[64];
  // Size and mtime in nanoseconds, in hex: a 200000-byte file starts its tag with "30d40-", and a
  // rewrite within the same second still changes the tag.
  std::snprintf(etag_buf, sizeof etag_buf, "\"%llx-%llx\"", static_cast<unsigned long long>(size),
                static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1000000000ull +
                    static_cast<unsigned long long>(st.st_mtim.tv_nsec));
  const std::string etag = etag_buf;
  const std::string last_modified = format_http_date(mtime);

  const auto set_validators = [&](http::fields& f) {
    f.set(http::field::etag, etag);
    f.set(http::field::last_modified, last_modified);
  };

  bool not_modified = false;
  // If-None-Match takes precedence; If-Modified-Since is read only when it is absent, and a date
  // that does not parse never gives 304.
  if (auto inm = req.find(http::field::if_none_match); inm != req.end()) {
    not_modified = etag_listed(inm->value(), etag);
  } else if (auto ims = req.find(http::field::if_modified_since); ims != req.end()) {
    const auto since = parse_http_date(ims->value());
    not_modified = since && mtime <= *since;
  }
  if (not_modified) {
    http::response<http::empty_body> res{http::status::not_modified, req.version()};
    set_validators(res.base());
    return finish_response(req, std::move(res));
  }

  RangeRequest range;
  // Ranges apply only to GET, so HEAD always describes the whole file. If-Range must equal the
  // ETag or the Last-Modified text exactly; any other value drops the range and the answer is a
  // full 200.
  if (auto r = req.find(http::field::range); r != req.end() && req.method() == http::verb::get) {
    const auto if_range = req.find(http::field::if_range);
    if (if_range == req.end() || if_range->value() == etag || if_range->value() == last_modified)
      range = parse_range(r->value(), size);
  }
  if (range.kind == RangeRequest::unsatisfiable) {
    http::response<http::empty_body> res{http::status::range_not_satisfiable, req.version()};
    res.set(http::field::content_range, "bytes */" + std::to_string(size));
    res.content_length(0);
    return finish_response(req, std::move(res));
  }

  http::response<FileSpanBody> res{range.kind == RangeRequest::satisfiable ? http::status::partial_content
                                                                            : http::status::ok,
                                   req.version()};
  res.set(http::field::content_type, content_type_for(path));
  res.set(http::field::accept_ranges, "bytes");
  set_validators(res.base());
  if (range.kind == RangeRequest::satisfiable) {
    // The end is first + length - 1; {100,100} on 200000 bytes gives "bytes 100-199/200000".
    res.set(http::field::content_range, "bytes " + std::to_string(range.range.first) + "-" +
                                            std::to_string(range.range.first + range.range.length - 1) + "/" +
                                            std::to_string(size));
    res.body() = {std::move(file), range.range.first, range.range.length};
  } else {
    res.body() = {std::move(file), 0, size};
  }
  // Set from the span, so a full answer reports the file size and a partial one reports the range
  // length.
  res.content_length(res.body().length);
  return finish_response(req, std::move(res));
}

}  // namespace cr::server
