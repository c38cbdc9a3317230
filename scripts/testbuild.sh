# Sourced by scripts/test and the room checks (scripts/check-*): the test
# build's configuration in one place, so that a check run first makes the
# very build scripts/test then uses.

# configure_test_build DIR [CMAKE OPTIONS...]: AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests on, clang where it is there (it
# compiles the sanitizer build in about half the CPU time of g++, measured
# on test programs and the libraries' batches); KV_TEST_CXX=g++ or a machine
# without clang builds with g++.
configure_test_build() {
  local dir="$1"
  shift
  local compiler=() cxx="${KV_TEST_CXX:-clang++-14}"
  if command -v "$cxx" >/dev/null 2>&1; then
    local cc="${cxx/clang++/clang}"
    cc="${cc/g++/gcc}"
    compiler=(-DCMAKE_CXX_COMPILER="$(command -v "$cxx")" -DCMAKE_C_COMPILER="$(command -v "$cc")")
  fi
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_BUILD_TESTS=ON \
    ${compiler[@]+"${compiler[@]}"} "$@"
}

# check_build DIR [--tools] TARGET...: builds what a check runs. A folder
# that holds no build yet is configured as the test build; --tools adds the
# demos and screenshot drivers to whatever build the folder holds.
check_build() {
  local dir="$1"
  shift
  local tools=()
  if [ "${1:-}" = --tools ]; then
    tools=(-DKV_BUILD_TOOLS=ON)
    shift
  fi
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    configure_test_build "$dir" ${tools[@]+"${tools[@]}"} >/dev/null
  elif [ ${#tools[@]} -gt 0 ] && ! grep -q '^KV_BUILD_TOOLS:BOOL=ON' "$dir/CMakeCache.txt"; then
    cmake -S . -B "$dir" "${tools[@]}" >/dev/null
  fi
  cmake --build "$dir" -j "${KV_JOBS:-$(nproc)}" --target "$@" >/dev/null
}
