# Thin front end over CMake. Every target first installs missing Debian packages.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The browser edition's build folder; its site is what the browser tests and `make bench` open.
WEB_BUILD ?= build-web

.PHONY: deps configure build run test check bench clean web lint-web format

deps:
	@sh scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DKEILFELD_WEB_SITE=$(abspath $(WEB_BUILD))/site >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program itself: the tests and benchmarks are built by the targets that use them.
run: configure
	@cmake --build $(BUILD) --target keilfeld -j $(JOBS)
	./$(BUILD)/app/keilfeld

test: build web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The quick loop: the sources' format and the page's lint, then every test but the long
# ones (label soak).
check: build web
	@sh scripts/install-deps.sh dev
	@sh scripts/format.sh --check
	@$(MAKE) --no-print-directory lint-web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE soak

# Rewrites the C++ sources (all but third_party/) in the style of .clang-format.
format:
	@sh scripts/install-deps.sh dev
	@sh scripts/format.sh

bench: build web
	@cmake --build $(BUILD) --target keilfeld-benches keilfeld-web-core-rate -j $(JOBS)
	@sh bench/load_average.sh start
	@rm -f $(BUILD)/bench/portable-medians.txt
	if [ -x $(BUILD)/bench/keilfeld-bench-portable ]; then \
	  ./$(BUILD)/bench/keilfeld-bench-portable --medians-out=$(BUILD)/bench/portable-medians.txt; fi
	./$(BUILD)/bench/keilfeld-bench --medians-in=$(BUILD)/bench/portable-medians.txt
	node web/bench/step_rate.mjs $(WEB_BUILD)/site $(BUILD)/web/keilfeld-web-core-rate
	node web/bench/vorlauf.mjs $(WEB_BUILD)/site
	node web/bench/electron_frames.mjs $(WEB_BUILD)/site
	./$(BUILD)/bench/keilfeld-gui-bench --minute
	./$(BUILD)/bench/keilfeld-gui-bench
	@sh bench/load_average.sh end

clean:
	rm -rf $(BUILD) $(WEB_BUILD)

# The browser edition, a folder to copy anywhere: $(WEB_BUILD)/site. The desktop's drawing
# writes the scene's fixed picture and the info picture first (a native tool), then Debian's
# emscripten compiles the core to WebAssembly from the same CMake files (web/CMakeLists.txt).
web: configure
	@sh scripts/install-deps.sh web
	@cmake --build $(BUILD) --target keilfeld-web-assets -j $(JOBS)
	@mkdir -p $(WEB_BUILD)/assets $(WEB_BUILD)/assets.new
	./$(BUILD)/web/keilfeld-web-assets $(WEB_BUILD)/assets.new
	@# Only what changed replaces the last assets, so that an unchanged picture is not recompiled.
	@for f in $(WEB_BUILD)/assets.new/*; do cmp -s "$$f" "$(WEB_BUILD)/assets/$${f##*/}" || cp "$$f" $(WEB_BUILD)/assets/; done
	@$(MAKE) --no-print-directory -f web/Makefile WEB_BUILD=$(WEB_BUILD) JOBS=$(JOBS) site

# The page's scripts (web/src) against web/eslint.config.mjs.
lint-web:
	@sh scripts/install-deps.sh web
	cd web && npm run --silent lint

# Debian package of everything that is installed, written to $(BUILD)/.
.PHONY: package
package: build
	@cmake --build $(BUILD) --target package

# The whole suite again, built with AddressSanitizer (with leak checking) and
# UndefinedBehaviorSanitizer in a build directory of its own. Qt itself is not instrumented;
# the suppressions file names the few leak reports that come from inside it. Left out are the
# packaging checks (label packaging): they test the install tree, the Debian package and the
# README's commands, not the code's memory use, and a package of instrumented programs is
# not the one that ships; the programs they start run sanitized in the other tests. The
# browser tests (label browser) are left out too: the page's WebAssembly is not instrumented.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-omit-frame-pointer
SANITIZE_ENV := ASAN_OPTIONS=halt_on_error=1:print_stacktrace=1:detect_leaks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/reliability/lsan.supp:print_suppressions=0

.PHONY: test-sanitize
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) -LE 'packaging|browser'

# The program for ARM64: cross-built with Debian's aarch64 compiler in a build directory of
# its own, every test run under qemu's user-mode emulator, and the trace tool's output
# compared byte for byte with the x86-64 build's. Left out are the tests that start an X
# server (label xserver) and the packaging checks (label packaging), which run the installed
# program directly and so need a native build.
ARM64_BUILD ?= build-arm64

.PHONY: deps-arm64 test-arm64
deps-arm64:
	@sh scripts/install-arm64-deps.sh

test-arm64: deps-arm64 configure
	@cmake --build $(BUILD) --target keilfeld-trace -j $(JOBS)
	@cmake -S . -B $(ARM64_BUILD) $(CMAKE_FLAGS) \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake \
		-DKEILFELD_REFERENCE_TRACE=$(abspath $(BUILD))/tools/keilfeld-trace >/dev/null
	@cmake --build $(ARM64_BUILD) -j $(JOBS)
	cd $(ARM64_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 3000 -LE 'xserver|packaging|browser'
