#!/usr/bin/env python3
"""Draws the two pictures of activity 13 with ImageMagick:

    python3 tools/pictures.py resources

Vorlas13_6.png, a rosette drawn with compasses: six petals, each between two
arcs of the radius of the circle, centred on the circle.
Vorlas13_7.png, a tiling of regular hexagons and equilateral triangles.

Each picture is written first as Magick vector graphics into a temporary
file, then turned into PNG by ImageMagick's convert, into the activity's
folder of the resources folder given.
"""
import math
import os
import subprocess
import sys
import tempfile

# The shape of the canvas of a window 1280 pixels wide and 800 high; the
# program scales a picture into 0.9 of the canvas with one scale for both
# directions, so that on any screen its circles stay round.
W, H = 640, 770


def point(x, y):
    return '%.2f,%.2f' % (x, y)


def rosette():
    cx, cy, r = W / 2, H / 2, 230
    centres = [(cx + r * math.cos(math.radians(90 + 60 * k)), cy - r * math.sin(math.radians(90 + 60 * k)))
               for k in range(6)]
    lines = ['viewbox 0 0 %d %d' % (W, H), 'fill #fffdf3', 'rectangle 0,0 %d,%d' % (W, H),
             'stroke-linejoin round',
             'fill #fffdf3', 'stroke #1c2a4a', 'stroke-width 3', 'circle %s %s' % (point(cx, cy), point(cx + r, cy))]
    # Each petal runs from the centre to a point of the circle along the arc
    # centred on the point before it, and back along the arc centred on the
    # point after it.  All six in one colour: the coloured rosace has the six
    # axes of the one drawn with compasses.
    for x, y in centres:
        lines += ['fill #3b6fd6', 'stroke #1c2a4a', 'stroke-width 3',
                  "path 'M %s A %d,%d 0 0,1 %s A %d,%d 0 0,1 %s Z'" % (point(cx, cy), r, r, point(x, y), r, r,
                                                                      point(cx, cy))]
    # The compass points: the centre and the six points of the circle.
    lines += ['fill #c0301c', 'stroke none']
    for x, y in [(cx, cy)] + centres:
        lines.append('circle %s %s' % (point(x, y), point(x + 5, y)))
    return lines


def tiling():
    s = 60  # the side of the hexagons and triangles
    lines = ['viewbox 0 0 %d %d' % (W, H), 'fill #fffdf3', 'rectangle 0,0 %d,%d' % (W, H),
             'stroke #1c2a4a', 'stroke-width 2.5', 'stroke-linejoin round']
    # Hexagons with two horizontal sides, their centres on a lattice of step
    # 2s across and s*sqrt(3) down, every other row shifted by s: between
    # them the gaps are equilateral triangles.
    dy = s * math.sqrt(3)
    rows = int(H / dy) + 3
    cols = int(W / (2 * s)) + 3
    lines.append('fill #e9c46a')
    lines.append('rectangle 0,0 %d,%d' % (W, H))
    for j in range(-1, rows):
        for i in range(-1, cols):
            x = 2 * s * i + (s if j % 2 else 0)
            y = dy * j
            corners = [(x + s * math.cos(math.radians(60 * k)), y + s * math.sin(math.radians(60 * k)))
                       for k in range(6)]
            lines.append('fill %s' % ('#2a9d8f' if (i + j) % 3 else '#264f9d'))
            lines.append('polygon ' + ' '.join(point(px, py) for px, py in corners))
    return lines


def draw(folder, name, lines):
    with tempfile.TemporaryDirectory() as tmp:
        mvg = os.path.join(tmp, name + '.mvg')
        with open(mvg, 'w') as f:
            f.write('\n'.join(lines) + '\n')
        subprocess.run(['convert', '-size', '%dx%d' % (W, H), 'mvg:' + mvg, '-strip', '-depth', '8',
                        os.path.join(folder, name + '.png')], check=True)


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit('usage: pictures.py RESOURCES_FOLDER')
    folder = os.path.join(sys.argv[1], 'Vorlas13')
    os.makedirs(folder, exist_ok=True)
    draw(folder, 'Vorlas13_6', rosette())
    draw(folder, 'Vorlas13_7', tiling())
