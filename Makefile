# Entry points: `make play`, `make test`, `make bench`, `make balance`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build play test bench balance contact-sheet clean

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

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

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

clean:
	rm -rf $(BUILD)
