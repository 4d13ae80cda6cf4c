# The README's commands. Each first installs what is missing from Debian's
# packages, so that it works alone on a fresh machine.
BUILD    ?= build
JOBS     ?= $(shell nproc)
DATA     ?= $(CURDIR)/data
CMAKE_FLAGS ?=

.PHONY: all deps configure build test run bench screenshots clean

all: build

deps:
	@./scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target program
	./scripts/run-program $(BUILD) $(DATA)

bench: build
	./scripts/run-benches $(BUILD)

screenshots: build
	QT_QPA_PLATFORM=offscreen ./scripts/screenshots $(BUILD)

clean:
	rm -rf $(BUILD)
