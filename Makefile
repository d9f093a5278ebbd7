# The two entry points of the README. Everything else is plain CMake.
BUILD_DIR ?= build
TEST_BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: deps play test build build-release sanitize bench clean

deps:
	bash scripts/install-deps

build-release: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The window where there is a display; the headless console where there is none.
play: build-release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(BUILD_DIR)/bin/brimvale; \
	else \
		echo "make play: no display (DISPLAY and WAYLAND_DISPLAY are unset); starting the headless console"; \
		$(BUILD_DIR)/bin/brimvale-headless; \
	fi

build: deps
	cmake -S . -B $(TEST_BUILD_DIR) -G Ninja
	cmake --build $(TEST_BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(TEST_BUILD_DIR) --output-on-failure -j $(JOBS)

# The suite under address and undefined-behaviour sanitizers.
sanitize: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRIMVALE_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

bench: build-release
	@for b in $(BUILD_DIR)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-asan
