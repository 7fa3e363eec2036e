# Tolvane's entry points.
#   make try           start Tolvane on your display in a sandbox with a sample drive
#   make run           install what is missing, build, start the program on your display
#                      (it sweeps your real drives)
#   make test          install what is missing, build with sanitizers, run the whole suite
#   make bench         build the headless sweep and time it against find, bfs, bfs 4.1.4
#                      and fd, and the dialog against it (BENCH_SHAPES="..." picks the
#                      trees, bench/run.sh lists them; BENCH_PAIRS=K and BENCH_COLD_PAIRS=K
#                      the pairs; bfs 4.1.4: BENCH_BFS4=path of a build, or BFS4_SOURCE=its
#                      release tarball, built into build/peers/bfs-4.1.4; else "not run")
#   make install       build, then install under PREFIX (default /usr/local)
#   make package       build build/tolvane_<version>_<arch>.deb
#   make package-check build the package, check its file list and run lintian on it
#   make fuzz          build the libFuzzer targets with clang and fuzz each for SECONDS seconds
# Builds: build/ (optimised: run, try, bench, install, package), build-asan/ (ASan and UBSan,
# for test), build-tsan/ (ThreadSanitizer, file layer and engine suites, for test),
# build-nocache/ (the file layer and engine suites without the file layer's speed cache, for
# test), build-fuzz/ (clang, libFuzzer with sanitizers, for fuzz), build-bench/ (optimised, with
# the suite's tree, for bench's window program tests/ui/sweep_window).

# Two sets of Debian packages. RUN_PACKAGES: what run, try, install and package need (the
# compiler and build tools, Qt with its X11 and Wayland platform plugins and the keyboard
# library its configuration looks for, ICU, one font, xauth for try's cookie, mkfs.ext4 for
# try's sample drive, dpkg-shlibdeps and file for the package). TEST_PACKAGES: what test
# adds on top (GoogleTest, the X and Wayland servers and their tools, a window manager, the
# validators, the accessibility bus, clang for the fuzz build). try installs the first set only.
RUN_PACKAGES  := g++ cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins qt6-wayland \
                 libxkbcommon-dev libgl-dev libicu-dev fonts-dejavu-core xauth e2fsprogs \
                 dpkg-dev file
TEST_PACKAGES := libgtest-dev libgmock-dev xvfb xdotool x11-apps x11-utils openbox \
                 desktop-file-utils appstream lintian python3 time dbus at-spi2-core \
                 python3-pyatspi weston clang libclang-rt-14-dev
PACKAGES := $(RUN_PACKAGES) $(TEST_PACKAGES)
BENCH_PACKAGES := bfs fd-find time
BENCH_PAIRS      ?= 11
BENCH_COLD_PAIRS ?= 5
BENCH_BFS4       ?=
BFS4_SOURCE      ?= build/peers/bfs-4.1.4.tar.gz
BFS4_BUILD       := build/peers/bfs-4.1.4
# The Wayland picture's compositor and its screenshot tool (tests/ui/wayland_check.sh with
# a picture to take).
SHOT_PACKAGES := sway grim
JOBS     ?= $(shell nproc)
PREFIX   ?= /usr/local
APT_LOG  := build/apt.log
APT_GET  := DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -o APT::Install-Recommends=false
SECONDS  ?= 60
FUZZ_TARGETS := fuzz_mount_table fuzz_drive_path fuzz_name_compare fuzz_shown_text fuzz_avi_clip \
                fuzz_ico_reader

.PHONY: all deps run-deps bench-deps run try test bench bench-bfs4 install package package-check fuzz clean \
        wayland-picture

# The programs that show a window stop before any work without a display.
ifneq ($(filter run,$(MAKECMDGOALS)),)
  ifeq ($(DISPLAY)$(WAYLAND_DISPLAY),)
    $(error make run needs a desktop display: neither DISPLAY nor WAYLAND_DISPLAY is set)
  endif
endif
ifneq ($(filter try,$(MAKECMDGOALS)),)
  ifeq ($(DISPLAY),)
    $(error make try needs an X display: DISPLAY is not set)
  endif
endif

all: build/build.ninja
	cmake --build build -j $(JOBS)

# deps: the Debian packages of PACKAGES (by default both sets) that are missing. apt's own
# output goes to $(APT_LOG); one line per step here.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' \
	    || missing="$$missing $$p"; \
	done; \
	[ -z "$$missing" ] && exit 0; \
	if [ "$$(id -u)" != 0 ]; then \
	  echo "deps: missing Debian packages:$$missing. Install them with:"; \
	  echo "  sudo apt-get update && sudo apt-get install -y$$missing"; \
	  exit 1; \
	fi; \
	mkdir -p $(dir $(APT_LOG)); \
	echo "deps: updating the package lists (apt's output: $(APT_LOG))"; \
	$(APT_GET) update > $(APT_LOG) 2>&1 \
	  || { tail -n 5 $(APT_LOG); echo "deps: apt-get update failed; see $(APT_LOG)"; exit 1; }; \
	echo "deps: installing$$missing"; \
	$(APT_GET) install -y$$missing >> $(APT_LOG) 2>&1 \
	  || { tail -n 5 $(APT_LOG); echo "deps: apt-get install failed; see $(APT_LOG)"; exit 1; }; \
	echo "deps: installed"

# run-deps: the first set only, for the targets that build and start the program.
run-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(RUN_PACKAGES)"

# bench-deps: the peers the benchmark times the sweep against, installed as deps installs.
bench-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(BENCH_PACKAGES)"

build/build.ninja: | run-deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TESTS=OFF

build-asan/build.ninja: | deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_SANITIZE=ON

build-tsan/build.ninja: | deps
	cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_THREAD_SANITIZE=ON

build-nocache/build.ninja: | deps
	cmake -S . -B build-nocache -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_FS_CACHE=OFF

build-bench/build.ninja: | deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

run: run-deps build/build.ninja
	cmake --build build -j $(JOBS) --target Tolvane
	./build/ui/Tolvane

try: run-deps build/build.ninja
	cmake --build build -j $(JOBS) --target Tolvane
	@bash tools/sandbox/try.sh build/ui/Tolvane

test: deps build-asan/build.ninja build-tsan/build.ninja build-nocache/build.ninja
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && ctest --output-on-failure -j $(JOBS)
	cmake --build build-nocache -j $(JOBS)
	cd build-nocache && ctest --output-on-failure -j $(JOBS)

# bench-bfs4: bfs 4.1.4, a speed peer, built from its release tarball BFS4_SOURCE (checked
# against its digest) into BFS4_BUILD; bench builds it so whenever the tarball is there.
bench-bfs4:
	@bash bench/build_bfs4.sh "$(BFS4_SOURCE)" $(BFS4_BUILD) $(JOBS)

# bench: the window program is built from the suite's tree, so it needs the test packages too.
bench: deps bench-deps build/build.ninja build-bench/build.ninja
	cmake --build build -j $(JOBS) --target sweep floor delayfs
	cmake --build build-bench -j $(JOBS) --target sweep_window
	@bfs4="$(BENCH_BFS4)"; \
	if [ -z "$$bfs4" ] && { [ -f "$(BFS4_SOURCE)" ] || [ -x $(BFS4_BUILD)/bin/bfs ]; }; then \
	  bfs4=$$(bash bench/build_bfs4.sh "$(BFS4_SOURCE)" $(BFS4_BUILD) $(JOBS)) || exit 1; \
	fi; \
	bash bench/run.sh build/bench/sweep --bfs4 "$$bfs4" --window build-bench/tests/ui/sweep_window \
	  --pairs $(BENCH_PAIRS) --cold-pairs $(BENCH_COLD_PAIRS)

install: all
	@if [ "$$(id -u)" != 0 ] && ! [ -w "$(PREFIX)" ]; then \
	  echo "install: $(PREFIX) is not writable. Install with:"; \
	  echo "  sudo cmake --install build --prefix $(PREFIX)"; \
	  exit 1; \
	fi
	cmake --install build --prefix $(PREFIX)

package: all
	cd build && cpack
	@ls -t build/tolvane_*.deb | head -n 1

package-check: package
	@bash res/package/check_package.sh "$$(ls -t build/tolvane_*.deb | head -n 1)"

# wayland-picture: docs/tolvane_wayland.png taken anew under sway, with the tools it needs.
wayland-picture: build-asan/build.ninja
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(SHOT_PACKAGES)"
	cmake --build build-asan -j $(JOBS) --target wayland_window
	ASAN_OPTIONS=detect_leaks=0 bash tests/ui/wayland_check.sh build-asan/tests/ui/wayland_window \
	  tests/ui/wayland_check.py \
	  docs/tolvane_wayland.png


build-fuzz/build.ninja: | deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTOLVANE_FUZZ=ON -DTOLVANE_TESTS=OFF

# fuzz: each target for SECONDS seconds from its committed seeds; new inputs go to
# build-fuzz/corpus/<target>, the runs' output to build-fuzz/<target>.log.
fuzz: deps build-fuzz/build.ninja
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t; \
	  ./build-fuzz/fuzz/$$t -max_total_time=$(SECONDS) -print_final_stats=1 \
	    build-fuzz/corpus/$$t fuzz/corpus/$$t > build-fuzz/$$t.log 2>&1 \
	    || { tail -40 build-fuzz/$$t.log; echo "$$t: failed, see build-fuzz/$$t.log"; exit 1; }; \
	  echo "$$t: $$(grep -o 'stat::number_of_executed_units: [0-9]*' build-fuzz/$$t.log | grep -o '[0-9]*$$') executions in $(SECONDS) s"; \
	done

clean:
	rm -rf build build-asan build-tsan build-nocache build-fuzz build-bench
