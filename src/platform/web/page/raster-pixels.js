// The picture the program draws into its own pixels (web/raster.cpp), put
// on the page's canvas: each show brings boxes of the pixels painted since
// the last one, each in a copy of its own in the program's memory, which is
// copied into the page's copy of the whole picture and from there onto the
// canvas in one call, and then freed.
'use strict';

const VennixPixels = (() => {
  let image = null;  // ImageData: the whole picture as last shown, or null

  return {
    // Takes the pixels command at heap[i] (heap: the program's memory as
    // 32-bit words) and answers the index after it: the address of the box's
    // pixels (row after row, the box's width to a row; 0 for an empty box),
    // the picture's size in device pixels and the box's place and size in
    // it. A picture of no size means the page draws from now on.
    put(screen, heap, i) {
      const box = heap[i + 1] >>> 0, width = heap[i + 2], height = heap[i + 3];
      const x = heap[i + 4], y = heap[i + 5], w = heap[i + 6], h = heap[i + 7];
      if (width <= 0 || height <= 0) {
        image = null;
        return i + 8;
      }
      if (w === width && h === height) {
        // The whole picture: one copy out of the program's memory.
        image = new ImageData(new Uint8ClampedArray(heap.buffer, box, w * h * 4).slice(), w, h);
        screen.putImageData(image, 0, 0);
      } else {
        if (!image || image.width !== width || image.height !== height) image = new ImageData(width, height);
        if (w > 0 && h > 0) {
          if (x === 0 && w === width) {
            image.data.set(new Uint8Array(heap.buffer, box, w * h * 4), y * width * 4);
          } else {
            for (let r = 0; r < h; r++)
              image.data.set(new Uint8Array(heap.buffer, box + r * w * 4, w * 4), ((y + r) * width + x) * 4);
          }
          screen.putImageData(image, 0, 0, x, y, w, h);
        }
      }
      if (box) Module._free(box);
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
