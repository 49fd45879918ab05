# The front door. Each target installs the Debian packages it is missing, configures the build
# tree and builds what it needs: `make run` only the program, `make test` everything. `make run`
# and `make test` show one line for each step, with its output in a log under build/
# (install-deps.log, configure.log, build.log), and the log's end when the step fails.
# `make help` lists the targets.
.PHONY: help run test test-sanitize bench install uninstall package check-reproducible demo \
        format check-format build program configure configure-run configure-package deps clean \
        dist check-source-package

# One line per target, read from the `## ` comment above it.
help:
	@awk '/^## /{text=substr($$0,4); next} /^[a-z-]+:/{if(text){split($$0,t,":"); printf "  make %-14s %s\n", t[1], text}; text=""}' $(MAKEFILE_LIST)

## build and start Pellodex (on a virtual display, with a short demo, when there is none)
run: program
	@./tools/run.sh build/pellodex

## build everything and run the whole suite: progress, failures, the log in build/Testing
test: build
	@./tools/run-tests.sh

## build and run the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize

## build and run the benchmarks
bench: build
	@for b in build/bench/*_bench; do [ "$${b##*/}" = real_input_bench ] || "$$b"; done
	@bench/real_input/run.sh

.PHONY: fuzz
FUZZ_SECONDS ?= 20
## build the resource decoders' fuzz harnesses (Clang, ASan, UBSan), fuzz each FUZZ_SECONDS (20)
fuzz:
	@./tools/install-deps.sh ci
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

PREFIX ?= /usr/local
## install into PREFIX (default /usr/local), e.g. make install PREFIX=~/.local
install: configure-run
	@cmake --build --preset default --target pellodex pellodex_desktop_files
	@cmake --install build --prefix "$(PREFIX)"

## remove what make install put there, as build/install_manifest.txt lists it
uninstall:
	@cmake -DBUILD_DIR=build -P cmake/uninstall.cmake

## write the Debian package build/pellodex_VERSION_ARCH.deb
package: configure-package
	@cmake --build --preset default --target pellodex pellodex_desktop_files
	@cd build && cpack -G DEB

## build the package twice, from clean clones of HEAD or copies of an unpacked tarball, and compare the two
check-reproducible:
	@./tools/install-deps.sh package
	@./tools/check-reproducible.sh

## write the release tarball build/pellodex-VERSION.tar.xz of the commit HEAD, the same bytes each time
dist:
	@./tools/install-deps.sh dist
	@./tools/make-dist.sh

## build the Debian source package from make dist as a maintainer would; run its tests and lintian
check-source-package:
	@./tools/install-deps.sh source-package
	@./tools/check-source-package.sh

## record docs/gestures.gif, the README's animation, on a virtual display
demo: program
	@./tools/install-deps.sh virtual-display
	@xvfb-run -a -s "-screen 0 1024x768x24" tools/record-demo.sh build/pellodex docs/gestures.gif

## rewrite the C++ sources as .clang-format has them
format:
	@./tools/install-deps.sh ci
	@./tools/check-format.sh --fix

## fail when a C++ source is not formatted as .clang-format has it
check-format:
	@./tools/install-deps.sh ci
	@./tools/check-format.sh

## build the program, the tests and the benchmarks
build: configure
	@./tools/phase.sh build build/build.log cmake --build --preset default

## install every package the build, the tests and the Debian package need
deps:
	@./tools/install-deps.sh test

configure: deps
	@./tools/phase.sh configure build/configure.log cmake --preset default

# The program alone, with the packages it needs.
program: configure-run
	@./tools/phase.sh build build/build.log cmake --build --preset default --target pellodex

# The program alone needs fewer packages; the test targets are configured once theirs are in.
configure-run:
	@./tools/install-deps.sh run
	@./tools/phase.sh configure build/configure.log cmake --preset default

# The package needs the build's packages and dpkg-shlibdeps, none of the test tools.
configure-package:
	@./tools/install-deps.sh package
	@cmake --preset default >/dev/null

## remove the build trees
clean:
	@rm -rf build build-sanitize build-ci-sanitize build-ci-gcc build-ci-clang build-fuzz
