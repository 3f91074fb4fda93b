# make run   installs what is missing, builds and starts the program
# make test  installs what is missing, builds and runs every test
BUILD      ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=

.PHONY: setup build build-asan run test test-cpp clean

setup:
	@tools/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCR_WERROR=ON $(CMAKE_FLAGS)

# The sanitizer build copies the seeds that the normal build made, when they are up to date.
$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCR_WERROR=ON -DCR_SANITIZE=ON \
	  -DCR_BUILD_DESKTOP=OFF -DCR_BUILD_BENCH=OFF -DCR_SEEDS_FROM=$(abspath $(BUILD))/resources $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD)

build-asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD)

run: build
	./$(BUILD)/cantoradiant

# The C++ tests run under AddressSanitizer and UndefinedBehaviorSanitizer;
# the tests that need the whole program run against the normal build, of which
# only what they run is built here.
test: setup $(BUILD)/build.ninja $(ASAN_BUILD)/build.ninja
	cmake --build $(BUILD) --target $$(tools/whole-test-programs.sh $(BUILD))
	cmake --build $(ASAN_BUILD)
	tools/run-tests.sh $(BUILD) $(ASAN_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
