# The two commands a newcomer runs: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: format deps run test test-sanitize fuzz bench models models-check build-release build-ci clean

deps:
	@scripts/install-deps

# `make run` builds only the game; `make bench` only the benchmarks.
build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target hushed-halls

build-ci: deps
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)

run: build-release
	@scripts/run-game build/release/hushed-halls

test: build-ci
	ctest --preset ci -j $(JOBS)

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer (CI runs both).
test-sanitize: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --preset dev -j $(JOBS)

# Rewrites every C++ file in .clang-format's layout (CI checks it with scripts/check-format).
format:
	scripts/check-format --fix

# Builds the libFuzzer programs of fuzz/ with clang and runs each for FUZZ_SECONDS (see docs/fuzzing.md).
FUZZ_SECONDS ?= 60
fuzz: deps
	CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHH_FUZZ=ON
	cmake --build build/fuzz --target hh-fuzzers -j $(JOBS)
	scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)

# Blender rebuilds assets/models from tools/models (installing Blender if missing); never part of run or test.
models:
	scripts/build-models

# Fails when a script no longer reproduces its committed model.
models-check:
	scripts/build-models --check

bench: build-release
	cmake --build --preset release -j $(JOBS) --target hh-bench
	build/release/hh-bench

clean:
	rm -rf build
