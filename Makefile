# Thin front end over CMake. Every target first installs missing Debian packages.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench clean

deps:
	@sh scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/keilfeld

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) --target keilfeld-bench keilfeld-gui-bench -j $(JOBS)
	./$(BUILD)/bench/keilfeld-bench
	./$(BUILD)/bench/keilfeld-gui-bench --minute
	./$(BUILD)/bench/keilfeld-gui-bench

clean:
	rm -rf $(BUILD)

# Debian package of everything that is installed, written to $(BUILD)/.
.PHONY: package
package: build
	@cmake --build $(BUILD) --target package
