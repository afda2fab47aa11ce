// The picture the program draws into its own pixels (web/raster.cpp), put
// on the page's canvas: each show brings boxes of the pixels painted since
// the last one, each in a copy of its own in the program's memory, which is
// put on the canvas and then freed. The canvas itself is the only whole
// picture the page keeps.
'use strict';

const VennixPixels = (() => {
  // Boxes of up to this many rows go through one strip of the picture's
  // width, kept from box to box: copying a box's rows into it stays within
  // a small part of memory, and nothing is made anew for each box.
  const STRIP_ROWS = 64;
  let on = false;     // the canvas shows the program's pixels
  let strip = null;   // ImageData: STRIP_ROWS rows of the picture's width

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
        on = false;
        strip = null;
        return i + 8;
      }
      on = true;
      if (w > 0 && h > 0) {
        if (h > STRIP_ROWS) {
          // The whole picture, or a tall part of it: one copy out of the
          // program's memory.
          screen.putImageData(new ImageData(new Uint8ClampedArray(heap.buffer, box, w * h * 4).slice(), w, h), x, y);
        } else {
          if (!strip || strip.width !== width) strip = new ImageData(width, STRIP_ROWS);
          for (let r = 0; r < h; r++)
            strip.data.set(new Uint8Array(heap.buffer, box + r * w * 4, w * 4), (r * width + x) * 4);
          screen.putImageData(strip, 0, y, x, 0, w, h);
        }
      }
      if (box) Module._free(box);
      return i + 8;
    },

    // Whether the canvas shows the program's pixels (rather than the page's
    // own drawing).
    shown() {
      return on;
    },
  };
})();
