# The front door. Every target first makes sure the machine has what the project needs.
JOBS ?= $(shell nproc)
TUFT_DEV := build/dev/app/tuft

.PHONY: all setup build play test asan bench format clean

all: build

setup:
	@bash scripts/setup.sh

build: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

# Runs the game headless from its boot scene for ten seconds, then prints the level, step and
# state it reached.
play: build
	@$(TUFT_DEV) run --scene 0 --seconds 10

test: build
	@ctest --preset dev -j $(JOBS)

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# Benchmarks in an optimised build; each writes its JSON to bench/results/.
bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@bash scripts/run-benchmarks.sh build/release/bench

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
