# The README's two commands. Both install what is missing first.
BUILD ?= build
SANITIZED ?= build-sanitized
JOBS  ?= 2

# Tests that read files and command lines from outside, run again under AddressSanitizer and
# UndefinedBehaviorSanitizer: a malformed file must never touch memory the
# reader does not own.
SANITIZED_TESTS = InputTests

.PHONY: all deps configure build run test sanitized-test package package-test bench clean

all: build

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/window/tansywick

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) sanitized-test
	$(MAKE) package-test

sanitized-test: deps
	cmake -S . -B $(SANITIZED) -DTANSYWICK_SANITIZE=ON -DTANSYWICK_BUILD_BENCH=OFF
	cmake --build $(SANITIZED) -j $(JOBS) --target $(SANITIZED_TESTS)
	for test in $(SANITIZED_TESTS); do \
	  QT_QPA_PLATFORM=offscreen $(SANITIZED)/tests/$$test --gtest_brief=1 || exit 1; \
	done

# The Debian package of the build, alone in the build folder so the check
# below finds it whatever its version.
package: build
	rm -f $(BUILD)/tansywick_*.deb
	cmake --build $(BUILD) --target package

package-test: package
	scripts/check-package $(BUILD)/tansywick_*.deb

bench: build
	scripts/install-deps bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/tansywick-bench

clean:
	rm -rf $(BUILD) $(SANITIZED)
