# One-word entry points: `make test` installs what is missing, then builds and runs every
# test, native and sanitized, then as Windows code under Wine, then packs and checks the
# release; `make windows` builds the shipping DLL; `make release` the zip for game authors;
# `make run` plays the guided tour.
JOBS ?= $(shell nproc)

.PHONY: deps deps-native coverage fuzz bench run test native sanitize windows windows-test \
	win32-test win64-test screenshots help help-pictures release release-check clean

test: deps
	$(MAKE) native sanitize windows-test release-check

# The Debian packages the builds and the tests need (nothing to do when they are there).
deps:
	bash .ci/install

# Only those a native build needs.
deps-native:
	bash .ci/install native

native:
	cmake --preset native
	cmake --build --preset native -j $(JOBS)
	ctest --preset native -j $(JOBS)

sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The shipping 32-bit DLL: build/win32/host/morvex.dll.
windows:
	cmake --preset win32
	cmake --build --preset win32 -j $(JOBS)

# The tests as Windows code under Wine: the 32-bit suite, on the shipping DLL itself, where
# the kernel runs 32-bit code; elsewhere the 64-bit suite in its place, and a line saying so.
windows-test:
	@if cmake/runs-32-bit-code; then $(MAKE) --no-print-directory win32-test; else \
	  echo "windows-test: this machine does not run 32-bit code, so the shipping DLL and the 32-bit tests are not run; the 64-bit Windows tests run instead"; \
	  $(MAKE) --no-print-directory win64-test; fi

# Everything built as the shipping DLL is (build/win32), run under Wine against that DLL.
win32-test: windows
	cmake --build --preset win32-tests -j $(JOBS)
	ctest --preset win32 -j $(JOBS); status=$$?; cmake/wine-run --stop; exit $$status

# Everything built for 64-bit Windows and run under Wine, and the shipping DLL's tables.
win64-test: windows
	cmake --preset win64
	cmake --build --preset win64 -j $(JOBS)
	ctest --preset win64 -j $(JOBS); status=$$?; cmake/wine-run --stop; exit $$status

# The pictures of the setup and name dialogs in docs/, rendered by Wine on a virtual display.
screenshots:
	cmake --preset win64
	cmake --build --preset win64 -j $(JOBS) --target morvex_ext dialog_pictures
	docs/tools/take_screenshots build/win64 docs

# The runtime's workloads beside their Lua twins, and the emulator on fib(25) (native build).
bench: deps-native
	cmake --preset native
	cmake --build --preset native -j $(JOBS) --target morvex_bench
	build/native/bench/morvex_bench build/native/host/libmorvex.so build/native/emulator/morvex \
	  bench/fib25.events

# The main job: build the extension and the host emulator (native) and play the guided tour.
run: deps-native
	cmake --preset native
	cmake --build --preset native -j $(JOBS) --target morvex_emulator
	build/native/emulator/morvex play examples/tour.events

# The help page and the release's text, generated from the extension: build/native/help.
help:
	cmake --preset native
	cmake --build --preset native -j $(JOBS) --target help_page

# The pictures of the help page in docs/, taken in Chromium.
help-pictures: help
	docs/tools/take_help_pictures build/native/help/Morvex.html docs

# The release for game authors: dist/morvex-VERSION.zip, to unpack into the host's folder.
release: deps
	$(MAKE) windows help
	python3 release/pack.py build/win32/host/morvex.dll build/native/help dist

# The last step of `make test`: the release packed from the DLL the tests checked, then
# unpacked and checked.
release-check: help
	zip=$$(python3 release/pack.py build/win32/host/morvex.dll build/native/help dist) && \
	  /usr/bin/python3 tests/release/check_release.py "$$zip" build/win32/host/morvex.dll

# libFuzzer targets, built with clang and the sanitizers, each run for FUZZ_SECONDS on one
# core, one after the other; a finding is left as build/fuzz/TARGET-crash-... and, once
# fixed, belongs in fuzz/regressions/TARGET/, which the tests replay.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = $(sort $(basename $(notdir $(wildcard fuzz/*_fuzz.cpp))))
# Seeds and dictionaries: the sheet fuzzer starts from every sheet of the project.
FUZZ_ARGS_event_sheet_fuzz = -dict=fuzz/event_sheet.dict examples tests/emulator/sheets
fuzz:
	bash .ci/install fuzz
	CXX=clang++ CC=clang cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DMORVEX_SANITIZE=ON \
	  -DMORVEX_FUZZ=ON -DMORVEX_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
	cmake --build build/fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	$(foreach f,$(FUZZ_TARGETS),mkdir -p build/fuzz/corpus/$(f) && \
	  build/fuzz/fuzz/$(f) -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/$(f)- \
	  build/fuzz/corpus/$(f) $(FUZZ_ARGS_$(f)) &&) true

# Line and branch coverage of every test, per folder (gcovr; cmake/coverage-by-folder).
COVERAGE_FOLDERS = runtime editor host winapi emulator
coverage:
	bash .ci/install coverage
	cmake -S . -B build/coverage -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=--coverage \
	  -DCMAKE_C_FLAGS=--coverage -DCMAKE_EXE_LINKER_FLAGS=--coverage \
	  -DCMAKE_SHARED_LINKER_FLAGS=--coverage
	cmake --build build/coverage -j $(JOBS)
	find build/coverage -name '*.gcda' -delete
	ctest --test-dir build/coverage -j $(JOBS) --output-on-failure
	cmake/coverage-by-folder build/coverage $(COVERAGE_FOLDERS)

clean:
	rm -rf build dist
