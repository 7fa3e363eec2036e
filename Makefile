# Tolvane's entry points.
#   make run     install what is missing, build, start the program on your display
#   make test    install what is missing, build with sanitizers, run the whole suite
#   make bench   build the headless sweep and time it against GNU find
#   make fuzz    build the libFuzzer targets with clang and fuzz each for SECONDS seconds
# Builds: build/ (optimised, for run and bench), build-asan/ (sanitized, for test),
#         build-fuzz/ (clang, libFuzzer with sanitizers, for fuzz).

PACKAGES := g++ cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev \
            libgtest-dev libgmock-dev fonts-dejavu-core xvfb xauth xdotool x11-apps \
            python3 time clang libclang-rt-14-dev
JOBS     ?= $(shell nproc)
SECONDS  ?= 60
FUZZ_TARGETS := fuzz_mount_table fuzz_drive_path fuzz_name_compare fuzz_avi_clip fuzz_ico_reader

.PHONY: all deps run test bench fuzz clean

all: build/build.ninja
	cmake --build build -j $(JOBS)

# deps: Debian packages the build, the tests and the program need.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' \
	    || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:$$missing"; \
	    apt-get -o DPkg::Lock::Timeout=600 update -qq && \
	      DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq $$missing; \
	  else \
	    echo "missing packages; run as root:"; \
	    echo "  apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

build/build.ninja: | deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TESTS=OFF

build-asan/build.ninja: | deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_SANITIZE=ON

run: deps build/build.ninja
	cmake --build build -j $(JOBS) --target Tolvane
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "Tolvane needs a desktop display: no DISPLAY or WAYLAND_DISPLAY is set."; \
	  exit 1; \
	fi
	./build/ui/Tolvane

test: deps build-asan/build.ninja
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps build/build.ninja
	cmake --build build -j $(JOBS) --target sweep
	bash bench/run.sh build/bench/sweep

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
	rm -rf build build-asan build-fuzz
