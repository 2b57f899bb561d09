# cmake -DSITE=dir -P Sizes.cmake: writes SITE/sizes.json, the downloads' real sizes, for
# the page's progress bar (a host that compresses sends other lengths).
file(SIZE ${SITE}/loose-ends.wasm wasm)
file(SIZE ${SITE}/loose-ends.data data)
file(WRITE ${SITE}/sizes.json "{\"wasm\": ${wasm}, \"data\": ${data}}\n")
