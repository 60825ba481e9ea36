# The front door. Every target first makes sure the machine has what the project needs.
JOBS ?= $(shell nproc)
TUFT_PLAY := build/play/app/tuft

.PHONY: all setup build play test asan bench format clean

all: build

setup:
	@bash scripts/setup.sh

build: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

# Opens the game in a window. Builds the runner alone (no test suite), optimised with debug
# information. Where there is no display (or the build has no window backend) it says so in one
# line and lets the autoplay bot play level 0 headless instead, on saves of its own so that the
# player's progress is left alone.
play: setup
	@cmake --preset play >/dev/null
	@cmake --build --preset play -j $(JOBS)
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] && $(TUFT_PLAY) play; then :; else \
		echo "play: no display to open a window on; the autoplay bot plays level 0 headless instead"; \
		rm -rf build/autoplay-saves; \
		$(TUFT_PLAY) autoplay --level 0 --data-dir build/autoplay-saves; \
	fi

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

# The browser game: WebAssembly through emscripten, into build/web/site with the project's page.
# `web` then serves it on http://127.0.0.1:8080 until stopped.
.PHONY: web web-build
web-build: setup
	@bash scripts/build-web.sh

web: web-build
	@bash scripts/serve-web.sh

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
