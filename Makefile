# make demo: set up, build and run the demo host on a fresh SQLite database (outputs in demo-out/).
# make test: set up, build with sanitizers and run every test.
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTBUILD := build/test
BENCHBUILD := build/bench

.PHONY: deps demo test run-tests build-release build-test bench fuzz clean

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
	@$(MAKE) --no-print-directory run-tests

# The tests of the last build-test, without building again, with a throw-away PostgreSQL server
# for the ones on the server driver (VORNA_PG_TEST), stopped when they end, pass or fail.
run-tests:
	cd $(TESTBUILD) && $(CURDIR)/scripts/pg-test-server run -- \
	  env ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 1800

$(BENCHBUILD)/build.ninja: | deps
	cmake -S . -B $(BENCHBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNA_TESTS=OFF -DVORNA_BENCH=ON

# The server driver's benchmarks read a throw-away PostgreSQL server (VORNA_PG_TEST), as the tests do.
bench: deps $(BENCHBUILD)/build.ninja
	cmake --build $(BENCHBUILD) -j $(JOBS)
	@scripts/pg-test-server run -- scripts/run-benchmarks $(BENCHBUILD)/bin

# The return parsers' libFuzzer entry: clang only (gcc has no libFuzzer), built against the
# release libraries and seeded with the demo's return files, the first byte naming the layout in
# the order of the processors' table. Not part of `make test`.
FUZZBUILD := build/fuzz
FUZZ_LAYOUTS := cnab240 brasil bradescocnab240 itau hsbc real santander bradesco safra unibanco
fuzz: build-release
	@if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' | \
	    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then \
	  echo "fuzz: the compiler has no libFuzzer (clang++ -fsanitize=fuzzer): skipped"; exit 0; fi; \
	mkdir -p $(FUZZBUILD)/seeds && \
	clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. -Iinclude banking/returns/*.cpp \
	  tests/banking/returns/fuzz/fuzz_retorno.cpp -L$(RELEASE)/bin -lvorna-platform -lvorna-hostapi \
	  -Wl,-rpath,$(CURDIR)/$(RELEASE)/bin -o $(FUZZBUILD)/fuzz_retorno && \
	i=0; for l in $(FUZZ_LAYOUTS); do \
	  printf "\\$$(printf '%03o' $$i)" | cat - host/demo/retorno/$$l.ret > $(FUZZBUILD)/seeds/$$l; i=$$((i+1)); done; \
	echo "run: $(FUZZBUILD)/fuzz_retorno -max_len=16384 $(FUZZBUILD)/seeds"

clean:
	rm -rf build demo-out
