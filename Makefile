# The two commands of the README: `make run` and `make test`. Each installs what is missing first.
#   make run    builds the two programs and their folder, then starts Sonavel_V5
#   make test   builds everything twice (build/ and, with the sanitizers, build-san/, the
#               second while the first one's tests run) and runs the tests of both on a
#               private virtual display (tools/affichage.sh; the display tests and the
#               scenarios start displays of their own), then prints both builds' summaries
#               (tools/lancer_tests.sh)
BUILD ?= build
SAN_BUILD ?= build-san
# The builds run two jobs more than there are cores, as ninja does by default: a job waiting on
# the disk leaves no core idle, and beside other work the build keeps its share of the cores.
# The tests run one per core: their timers must not wait for a core.
JOBS ?= $(shell echo $$(( $$(nproc) + 2 )))
TEST_JOBS ?= $(shell nproc)
CTEST_ARGS = -j $(TEST_JOBS)

.PHONY: setup configure configure-san programs build build-san run test test-build test-san bench clean

setup:
	@bash tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null

configure-san: setup
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DSONAVEL_SANITIZE=ON >/dev/null

programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target programs

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

build-san: configure-san
	@cmake --build $(SAN_BUILD) -j $(JOBS)

run: programs
	$(BUILD)/bin/Sonavel_V5

# The tests of one build folder (test-build) or of the sanitizer build (test-san) alone.
test-build: build
	@bash tools/affichage.sh bash tools/lancer_tests.sh $(BUILD) $(CTEST_ARGS)

test-san: build-san
	@bash tools/affichage.sh bash tools/lancer_tests.sh $(SAN_BUILD) $(CTEST_ARGS)

# Both builds' tests run whatever the first gave; both summaries close the output, and the
# target fails when either build has a failed test. The sanitizer build compiles while the first
# build's tests run (SAN_BESIDE=0: one after the other): those tests mostly wait on real time and
# windows, and the compile fills the cores they leave; its output follows the first summary.
SAN_BESIDE ?= 1
test: build configure-san
	@statut=0; rm -f "$(SAN_BUILD)/Testing/resume.txt"; \
	journal="$(SAN_BUILD)/construction.log"; \
	if [ "$(SAN_BESIDE)" = 1 ]; then \
	  echo "== building $(SAN_BUILD)/ beside the tests of $(BUILD)/ (its output follows their summary)"; \
	  cmake --build $(SAN_BUILD) -j $(JOBS) >"$$journal" 2>&1 & pid_san=$$!; \
	fi; \
	echo "== tests ($(BUILD)/)"; \
	bash tools/affichage.sh bash tools/lancer_tests.sh $(BUILD) $(CTEST_ARGS) || statut=1; \
	if [ "$(SAN_BESIDE)" = 1 ]; then \
	  wait $$pid_san; construit=$$?; \
	  echo "== build ($(SAN_BUILD)/)"; cat "$$journal"; \
	else \
	  cmake --build $(SAN_BUILD) -j $(JOBS); construit=$$?; \
	fi; \
	if [ $$construit -eq 0 ]; then \
	  echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer ($(SAN_BUILD)/)"; \
	  bash tools/affichage.sh bash tools/lancer_tests.sh $(SAN_BUILD) $(CTEST_ARGS) || statut=1; \
	else \
	  echo "$(SAN_BUILD)/: the build failed (status $$construit)"; statut=1; \
	fi; \
	echo; \
	for d in $(BUILD) $(SAN_BUILD); do \
	  cat "$$d/Testing/resume.txt" 2>/dev/null || echo "$$d/: 0 passed, 1 failed, 0 skipped (the tests could not start)"; \
	done; \
	exit $$statut

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benches
	@for b in $(BUILD)/bench/*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen "$$b" || exit 1; done

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
