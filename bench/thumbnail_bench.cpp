// Thumbnail of a 24-megapixel JPEG and of a 4000x3000 PNG (photo-like noise over a gradient).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <vips/vips.h>

#include "media/thumbnails.hpp"

namespace {

namespace fs = std::filesystem;

// One temporary directory made on the first call and reused by every benchmark; main removes it
// after the runs.
fs::path bench_dir() {
  static const fs::path dir = [] {
    std::string tmpl = (fs::temp_directory_path() / "cr-bench-XXXXXX").string();
    return fs::path(mkdtemp(tmpl.data()));
  }();
  return dir;
}

// An sRGB image of noise over a gradient, saved by the suffix's saver.
bool make_photo(const fs::path& p, int width, int height) {
  // Gaussian noise with sigma 40 around 0 is added to the x band of vips_xyz, a ramp from 0 to
  // width − 1, giving a noisy horizontal gradient.
  VipsImage *noise = nullptr, *xyz = nullptr, *x = nullptr, *sum = nullptr, *rgb = nullptr, *out = nullptr;
  bool ok = vips_gaussnoise(&noise, width, height, "sigma", 40.0, "mean", 0.0, nullptr) == 0 &&
            vips_xyz(&xyz, width, height, nullptr) == 0 && vips_extract_band(xyz, &x, 0, nullptr) == 0 &&
            vips_add(noise, x, &sum, nullptr) == 0;
  // The same grey image three times makes an RGB image with equal channels before the 8-bit cast.
  VipsImage* bands[3] = {sum, sum, sum};
  ok = ok && vips_bandjoin(bands, &rgb, 3, nullptr) == 0 && vips_cast(rgb, &out, VIPS_FORMAT_UCHAR, nullptr) == 0 &&
       vips_image_write_to_file(out, p.c_str(), nullptr) == 0;
  // The && chain stops at the first failing step, so later images stay null and only the ones made
  // are unreferenced.
  for (VipsImage* i : {noise, xyz, x, sum, rgb, out})
    if (i != nullptr) g_object_unref(i);
  return ok;
}

void run(benchmark::State& state, const char* name, int width, int height) {
  const fs::path source = bench_dir() / name;
  // A source already in the directory is reused, so each image is generated only once per run.
  if (!fs::exists(source) && !make_photo(source, width, height)) {
    state.SkipWithError("could not make the source image");
    return;
  }
  const fs::path thumb = bench_dir() / (std::string(name) + ".thumb.png");
  for (auto _ : state) {
    // Every iteration writes over the same thumbnail file; an error stops the benchmark with its
    // text.
    auto size = cr::desktop::write_thumbnail(source, thumb);
    if (!size) {
      state.SkipWithError(size.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(size);
  }
}

// 6000 × 4000 pixels make 24 megapixels.
void BM_Thumbnail_Jpeg24Mp(benchmark::State& state) { run(state, "photo.jpg", 6000, 4000); }
void BM_Thumbnail_Png4000x3000(benchmark::State& state) { run(state, "photo.png", 4000, 3000); }

// Each benchmark runs for at least two seconds.
BENCHMARK(BM_Thumbnail_Jpeg24Mp)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Thumbnail_Png4000x3000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(bench_dir());
  return 0;
}
