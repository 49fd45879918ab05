# The front door: `make run` and `make test` install what is missing, configure, build, and
# then run the program or the whole test suite.
.PHONY: all deps build run test test-sanitize bench install package demo clean

all: build

deps:
	@./tools/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	@./tools/run.sh build/pellodex

test: build
	@ctest --preset default

# The whole suite once more with AddressSanitizer and UndefinedBehaviorSanitizer, the real
# program on the virtual display included.
test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize

# Installs into PREFIX (default /usr/local): make install PREFIX=~/.local
PREFIX ?= /usr/local
install: build
	@cmake --install build --prefix "$(PREFIX)"

# The Debian package, build/pellodex_VERSION_ARCH.deb.
package: build
	@cd build && cpack -G DEB

# The README's animated picture of the gestures, recorded on a virtual X display.
demo: build
	@xvfb-run -a -s "-screen 0 1024x768x24" tools/record-demo.sh build/pellodex docs/gestures.gif

bench: build
	@for b in build/bench/*_bench; do "$$b"; done

clean:
	@rm -rf build build-sanitize
