# make demo: set up, build and run the demo host on a fresh SQLite database (outputs in demo-out/).
# make test: set up, build with sanitizers and run every test.
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTBUILD := build/test
BENCHBUILD := build/bench

.PHONY: deps demo test build-release build-test bench clean

deps:
	@scripts/install-deps

$(RELEASE)/build.ninja: | deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNA_TESTS=OFF

build-release: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

demo: build-release
	rm -rf demo-out
	$(RELEASE)/bin/vorna-host demo --out demo-out
	$(RELEASE)/bin/vorna-bindings --out demo-out

$(TESTBUILD)/build.ninja: | deps
	cmake -S . -B $(TESTBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORNA_SANITIZE=ON -DVORNA_WERROR=ON

build-test: deps $(TESTBUILD)/build.ninja
	cmake --build $(TESTBUILD) -j $(JOBS)

test: build-test
	cd $(TESTBUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 1800

$(BENCHBUILD)/build.ninja: | deps
	cmake -S . -B $(BENCHBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNA_TESTS=OFF -DVORNA_BENCH=ON

bench: deps $(BENCHBUILD)/build.ninja
	cmake --build $(BENCHBUILD) -j $(JOBS)
	@for b in $(BENCHBUILD)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build demo-out
