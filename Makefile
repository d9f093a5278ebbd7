# The two entry points of the README. Everything else is plain CMake.
BUILD_DIR ?= build
TEST_BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: deps play test build build-release sanitize soak fuzz-build fuzz bench clean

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

# The suite under address and undefined-behaviour sanitizers. -O0 builds faster than -O1 under
# the sanitizers and line tables are all their reports need; the kill-point test, slow there and
# about the store rather than memory, runs a fifth of its points.
sanitize: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" \
	  -DBRIMVALE_SANITIZE=ON -DBRIMVALE_BENCHMARKS=OFF
	cmake --build build-asan -j $(JOBS)
	BRIMVALE_KILL_POINTS=10 ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# The libFuzzer targets (save decoder with the restore of a whole game, content loader) in a
# configuration of their own: clang, address and undefined-behaviour sanitizers, -O1.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 600
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
	  -DBRIMVALE_FUZZ=ON -DBRIMVALE_BENCHMARKS=OFF
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzz_save fuzz_content

# Each target FUZZ_SECONDS (CI runs make fuzz FUZZ_SECONDS=60).
fuzz: fuzz-build
	bash scripts/run-fuzzers $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

# The kill-point test with many more kill points than CI runs, from a new seed each time
# (both can be given: make soak KILL_POINTS=5000 KILL_SEED=42).
KILL_POINTS ?= 1000
KILL_SEED ?= $(shell date +%s)
soak: build
	@echo "soak: $(KILL_POINTS) kill points from seed $(KILL_SEED)"
	BRIMVALE_KILL_POINTS=$(KILL_POINTS) BRIMVALE_KILL_SEED=$(KILL_SEED) \
	  ctest --test-dir $(TEST_BUILD_DIR) -R KillPoint --timeout 7200 --output-on-failure -j $(JOBS)

bench: build-release
	@for b in $(BUILD_DIR)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-asan build-fuzz
