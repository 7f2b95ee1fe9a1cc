# The two commands a newcomer runs: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: deps run test bench build-release build-ci clean

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-ci: deps
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)

run: build-release
	@scripts/run-game build/release/hushed-halls

test: build-ci
	ctest --preset ci -j $(JOBS)

bench: build-release
	build/release/hh-bench

clean:
	rm -rf build
