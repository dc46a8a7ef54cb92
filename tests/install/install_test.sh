#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as a host would: checks that every
# file a host needs is there (the engine with its SONAME, the three modules beside it, the
# headers, the sample host, the CMake package, the pkg-config file), builds the example host
# with CMake and with pkg-config, runs each for one frame and checks the picture's colour at
# the frame's centre, and renders one frame with the installed pip-render.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR LIBDIR CXX [HOST_FLAGS]
set -euo pipefail

build=$1 source=$2 libdir=$3 cxx=$4 flags=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

fail() {
  echo "install test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log" >&2
  fail "cmake --install failed"
}

version=$(sed -n 's/^#define VOM_PICTURE_INTERFACE_VERSION \([0-9]*\)$/\1/p' \
  "$source/include/VOM_Picture.h")
[ -n "$version" ] || fail "no interface version in VOM_Picture.h"
for file in \
  "$libdir/libVOM_Picture.so.$version" "$libdir/libVOM_Picture.so" \
  "$libdir/libVelmora.so" "$libdir/libQuenlet.so" "$libdir/libDorvix.so" \
  include/VOM_Picture/VOM_Picture.h include/VOM_Picture/VOM_Types.h \
  include/VOM_Picture/VOM_PugiNode.h bin/pip-render \
  "$libdir/cmake/VOM_Picture/VOM_PictureConfig.cmake" \
  "$libdir/cmake/VOM_Picture/VOM_PictureConfigVersion.cmake" \
  "$libdir/pkgconfig/VOM_Picture.pc"; do
  [ -e "$prefix/$file" ] || fail "$file is missing from the install"
done
soname=$(readelf -d "$prefix/$libdir/libVOM_Picture.so.$version" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
[ "$soname" = "libVOM_Picture.so.$version" ] || fail "the engine's SONAME is '$soname'"

# check_host NAME BINARY: one frame, the red picture at the frame's centre over the grey.
check_host() {
  local name=$1 binary=$2 run="$work/run-$1"
  mkdir -p "$run"
  (cd "$run" && "$binary") >"$run/output" || {
    cat "$run/output" >&2
    fail "the $name host failed"
  }
  grep -qx 'centre BGRA 0 0 255 255' "$run/output" || {
    cat "$run/output" >&2
    fail "the $name host's frame centre is not the picture's red"
  }
  grep -q '<' "$run/effect.xml" || fail "the $name host saved no state"
}

cp "$source/tests/install/host/CMakeLists.txt" "$source/tests/install/host/example.cpp" "$work/"
cmake -S "$work" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_BUILD_TYPE=Release \
  >"$work/cmake.log" || {
  cat "$work/cmake.log" >&2
  fail "the CMake host does not configure against the package"
}
cmake --build "$work/cmake-build" >>"$work/cmake.log" || {
  cat "$work/cmake.log" >&2
  fail "the CMake host does not build"
}
check_host cmake "$work/cmake-build/example"

export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
read -ra cflags <<<"$(pkg-config --cflags VOM_Picture)"
read -ra libs <<<"$(pkg-config --libs VOM_Picture)"
read -ra host_flags <<<"$flags"
"$cxx" -std=c++20 "${host_flags[@]}" "${cflags[@]}" "$work/example.cpp" -o "$work/example-pc" \
  "${libs[@]}" -Wl,-rpath,"$(pkg-config --variable=libdir VOM_Picture)" ||
  fail "the pkg-config host does not build"
check_host pkg-config "$work/example-pc"

"$prefix/bin/pip-render" --size 160x90 --frames 1 --out "$work/pip" >"$work/pip.log" || {
  cat "$work/pip.log" >&2
  fail "the installed pip-render failed"
}
[ -s "$work/pip/frame_00000.png" ] || fail "the installed pip-render wrote no frame"
echo "install test: passed"
