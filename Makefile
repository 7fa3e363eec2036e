# Tolvane's entry points.
#   make run     install what is missing, build, start the program on your display
#   make test    install what is missing, build with sanitizers, run the whole suite
#   make bench   build the headless sweep and time it against find, bfs and fd
# Builds: build/ (optimised, for run and bench), build-asan/ (ASan and UBSan, for test),
# build-tsan/ (ThreadSanitizer, file layer and engine suites, for test).

PACKAGES := g++ cmake ninja-build pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev \
            libgtest-dev libgmock-dev fonts-dejavu-core xvfb xauth xdotool x11-apps \
            python3 time
BENCH_PACKAGES := bfs fd-find time
JOBS     ?= $(shell nproc)

.PHONY: all deps bench-deps run test bench clean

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
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "missing packages; run as root:"; \
	    echo "  apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

# bench-deps: the peers the benchmark times the sweep against.
bench-deps:
	@missing=""; \
	for p in $(BENCH_PACKAGES); do \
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

build-tsan/build.ninja: | deps
	cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_THREAD_SANITIZE=ON

run: deps build/build.ninja
	cmake --build build -j $(JOBS) --target Tolvane
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "Tolvane needs a desktop display: no DISPLAY or WAYLAND_DISPLAY is set."; \
	  exit 1; \
	fi
	./build/ui/Tolvane

test: deps build-asan/build.ninja build-tsan/build.ninja
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && ctest --output-on-failure -j $(JOBS)

bench: deps bench-deps build/build.ninja
	cmake --build build -j $(JOBS) --target sweep
	bash bench/run.sh build/bench/sweep

clean:
	rm -rf build build-asan build-tsan
