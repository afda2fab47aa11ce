// The picture the program draws into its own pixels (web/raster.cpp), put
// on the page's canvas: each show brings the box of pixels that changed
// since the last one, which is copied from the program's memory into the
// page's copy of the whole picture and from there onto the canvas in one
// call.
'use strict';

const VennixPixels = (() => {
  let image = null;  // ImageData: the whole picture as last shown, or null

  return {
    // Takes the pixels command at heap[i] (heap: the program's memory as
    // 32-bit words) and answers the index after it: the address of the
    // program's copy of the picture, its size in device pixels and the box
    // in it that changed, then the address and the value of the count of the
    // program's copies: a copy the program has replaced since (for a picture
    // of another size, whose whole follows) is not read. A picture of no size
    // means the page draws from now on.
    put(screen, heap, i) {
      const picture = heap[i + 1] >>> 0, width = heap[i + 2], height = heap[i + 3];
      const x = heap[i + 4], y = heap[i + 5], w = heap[i + 6], h = heap[i + 7];
      const generation = heap[i + 8] >>> 0, current = heap[i + 9];
      if (width <= 0 || height <= 0) {
        image = null;
        return i + 10;
      }
      if (Atomics.load(heap, generation >> 2) !== current) return i + 10;
      if (w === width && h === height) {
        // The whole picture: one copy out of the program's memory.
        image = new ImageData(new Uint8ClampedArray(heap.buffer, picture, w * h * 4).slice(), w, h);
        screen.putImageData(image, 0, 0);
        return i + 10;
      }
      if (!image || image.width !== width || image.height !== height) image = new ImageData(width, height);
      if (w > 0 && h > 0) {
        if (x === 0 && w === width) {
          image.data.set(new Uint8Array(heap.buffer, picture + y * width * 4, w * h * 4), y * width * 4);
        } else {
          for (let r = 0; r < h; r++) {
            const at = ((y + r) * width + x) * 4;
            image.data.set(new Uint8Array(heap.buffer, picture + at, w * 4), at);
          }
        }
        screen.putImageData(image, 0, 0, x, y, w, h);
      }
      return i + 10;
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
