# Set-up, build, run and test in one place. `make run` and `make test` install
# whatever Debian packages are missing first.

BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ifeq ($(SANITIZE),1)
  BUILD_DIR ?= build/sanitize
  CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_SANITIZE=ON
else ifeq ($(TSAN),1)
  # ThreadSanitizer over the tests of the threaded code: the journal's writer,
  # the row store's two-thread build, the background jobs and the print's sync.
  BUILD_DIR ?= build/tsan
  CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_TSAN=ON -DQUILLO_BENCH=OFF
  TEST ?= ^(tst_calcfile|tst_calctable|tst_journal|tst_undo|tst_filecommands|tst_keypad|tst_tablecommands|tst_print)$$
else
  BUILD_DIR ?= build/$(shell echo $(BUILD_TYPE) | tr A-Z a-z)
  CMAKE_FLAGS += -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
endif
BENCH_DIR ?= build/bench
FUZZ_DIR ?= build/fuzz
FUZZ_SECONDS ?= 60
MONKEY_EVENTS ?= 20000
MONKEY_SEED ?= $(shell od -An -N2 -tu2 /dev/urandom | tr -d ' ')

.PHONY: all deps build run test bench fuzz monkey package format format-check lint clean

all: build

# What each task installs: running needs the build tools and Qt alone.
DEPS = run test
run: DEPS = run
bench: DEPS = run test bench
fuzz: DEPS = run fuzz
package: DEPS = run test package
lint: DEPS = run lint

deps:
	@./scripts/install-deps.sh $(DEPS)

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

# Configured again: a tree first configured by make run finds the test tools now.
build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program: the tests and benchmarks are built by make test.
run: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quillocalc
	$(BUILD_DIR)/app/quillocalc

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) $(if $(TEST),-R '$(TEST)')

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLO_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ] && [ "$${b##*/}" != bench_bigtape ]; then \
	    QT_QPA_PLATFORM=offscreen "$$b" $(BENCH_ARGS) || exit 1; fi; \
	done
	bench/run_xvfb.sh $(BENCH_DIR)/bench/bench_bigtape $(BENCH_ARGS)
	bench/window_xvfb.sh $(BENCH_DIR)/app/quillocalc

# A Debian package of the program (its dependencies computed by dpkg-shlibdeps).
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# libFuzzer targets (clang, ASan, UBSan) over the headless layers, each run for
# FUZZ_SECONDS over its corpus in fuzz/corpus.
fuzz: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	scripts/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# Random events in the real window of the sanitizer build, under Xvfb; the seed
# printed replays a failure: make monkey MONKEY_SEED=N.
monkey: deps
	$(MAKE) build SANITIZE=1
	tests/monkey_xvfb.sh build/sanitize/app/quillocalc $(MONKEY_EVENTS) $(MONKEY_SEED)

SOURCES = $(shell git ls-files '*.cpp' '*.h')

# Applies .clang-format to every tracked source.
format: deps
	clang-format -i $(SOURCES)

# Fails on any source that .clang-format would change.
format-check: deps
	clang-format --dry-run -Werror $(SOURCES)

# clazy (levels 0 and 1) and clang-tidy's bugprone checks over the program's code.
lint: build
	./scripts/static-checks.sh $(BUILD_DIR)

clean:
	rm -rf build
