# Entry points: `make play`, `make test`, `make sanitize`, `make fuzz`, `make bench`, `make balance`.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build play test sanitize fuzz bench balance contact-sheet screenshots clean

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/quarrytail

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of its own.
sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DQT_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS on its seed corpus (clang).
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQT_FUZZ=ON \
	  -DQT_BUILD_ASSETS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_content fuzz_console fuzz_store
	@./scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_BUILD)

# bench_draw draws in a window: on a virtual screen when there is no display.
bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; \
	  if [ "$${b##*/}" = bench_draw ] && [ -z "$$DISPLAY" ]; then \
	    xvfb-run -a -s "-screen 0 1366x768x24" $$b --benchmark_min_time=0.2; \
	  else $$b --benchmark_min_time=0.2; fi; done

# The balance report: each bot plays a new game for a simulated month, casual and idle for two (their last targets
# fall in the second); CSVs, tables and plots go to build/balance/. Minutes, not part of `make test`.
BALANCE_SEED ?= 1
balance: build
	@mkdir -p $(BUILD)/balance
	@./$(BUILD)/quarrytail --simulate 720 --bot greedy --seed $(BALANCE_SEED) --report $(BUILD)/balance
	@./$(BUILD)/quarrytail --simulate 1440 --bot casual --seed $(BALANCE_SEED) --report $(BUILD)/balance
	@./$(BUILD)/quarrytail --simulate 1440 --bot idle --seed $(BALANCE_SEED) --report $(BUILD)/balance

contact-sheet: build
	@cmake --build $(BUILD) --target contact-sheet

screenshots: build
	@./scripts/screenshots.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
