# The web build (sourced by scripts/test): the engine as WebAssembly, checked in Node against
# tarvolin render, and the page in Debian's headless Chromium. Needs the linux build's tarvolin
# and write_busy_module for the reference renders.

# Debian's emscripten ships its system libraries prebuilt (a frozen cache under
# /usr/share/emscripten/cache): no first run builds them. A clean build is about 40 s of CPU.
web_build() {
  cmake --preset web >/dev/null && timeout 600 cmake --build --preset web
}
step "web: build (emscripten)" web_build

# The engine renders every selector of the bank and the busy modules as tarvolin render does.
step "web: the WebAssembly engine in Node equals tarvolin render" \
  timeout 300 node --test tests/web/engine.test.mjs

# The page plays a random song, a chosen selector and a dropped file; the AudioWorklet's stream,
# tapped in the audio graph, equals the render; stop; hostile files. Takes build/web/page.png.
step "web: the page in headless Chromium plays what tarvolin render renders" \
  timeout 300 node --test tests/web/page.test.mjs
