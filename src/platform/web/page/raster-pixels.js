// The picture the program draws into its own pixels (web/raster.cpp), put
// on the page's canvas: each show brings the box of pixels that changed
// since the last one, which goes into the page's copy of the whole picture
// and from there onto the canvas in one call.
'use strict';

const VennixPixels = (() => {
  let image = null;  // ImageData: the whole picture as last shown, or null

  return {
    // Takes the pixels command at heap[i] (heap: the program's memory as
    // 32-bit words) and answers the index after it: the block's address (the
    // page frees it), the picture's size in device pixels and the block's box
    // in it. A picture of no size means the page draws from now on.
    put(screen, heap, i) {
      const block = heap[i + 1] >>> 0, width = heap[i + 2], height = heap[i + 3];
      const x = heap[i + 4], y = heap[i + 5], w = heap[i + 6], h = heap[i + 7];
      if (width <= 0 || height <= 0) {
        image = null;
        return i + 8;
      }
      if (!image || image.width !== width || image.height !== height) image = new ImageData(width, height);
      if (block) {
        const bytes = new Uint8Array(heap.buffer, block, w * h * 4);
        if (x === 0 && w === width) {
          image.data.set(bytes, y * width * 4);
        } else {
          for (let r = 0; r < h; r++) image.data.set(bytes.subarray(r * w * 4, (r + 1) * w * 4), ((y + r) * width + x) * 4);
        }
        Module._free(block);
        screen.putImageData(image, 0, 0, x, y, w, h);
      }
      return i + 8;
    },

    // Puts the whole picture on the canvas again (a canvas made anew is
    // empty); false when the program draws no pixels.
    repaint(screen) {
      if (!image) return false;
      screen.putImageData(image, 0, 0);
      return true;
    },
  };
})();
