#!/usr/bin/env python3
"""Draws duza's own pictures: the program icon, the toolbar and menu
images 0-7 (16 x 16, 32-bit icons) and the busy animation PROG (GIF89a,
8 frames of 100 ms, 16 x 16, transparent). Plain Python, no imaging
library: run it from this folder and commit what it writes."""
import math
import struct


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def put(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c if len(c) == 4 else c + (255,)

    def rect(self, x0, y0, x1, y1, fill=None, line=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge and line:
                    self.put(x, y, line)
                elif fill:
                    self.put(x, y, fill)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c, inner=-1.0):
        for y in range(self.size):
            for x in range(self.size):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if inner < d <= r:
                    self.put(x, y, c)

    def scaled(self, factor):
        big = Canvas(self.size * factor)
        for y in range(big.size):
            for x in range(big.size):
                big.px[y][x] = self.px[y // factor][x // factor]
        return big


# Colours
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
GREY, LIGHT, DARK = (128, 128, 128), (216, 216, 216), (72, 72, 72)
BLUE, NAVY, SKY = (40, 100, 200), (20, 50, 120), (150, 190, 240)
GREEN, DGREEN = (40, 160, 60), (20, 100, 30)
RED, DRED, YELLOW = (220, 50, 40), (140, 20, 20), (250, 210, 60)


def programs():
    # A program box with a disc in front of it.
    c = Canvas(16)
    c.rect(1, 2, 11, 11, fill=SKY, line=NAVY)
    c.rect(1, 2, 11, 4, fill=BLUE, line=NAVY)
    c.disc(10.5, 10.5, 5.2, LIGHT)
    c.disc(10.5, 10.5, 5.2, GREY, inner=4.3)
    c.disc(10.5, 10.5, 3.0, SKY, inner=1.2)
    c.disc(10.5, 10.5, 1.2, WHITE)
    return c


def save():
    # A floppy disk.
    c = Canvas(16)
    c.rect(1, 1, 14, 14, fill=BLUE, line=NAVY)
    c.rect(4, 1, 11, 6, fill=WHITE, line=NAVY)
    c.rect(9, 2, 10, 5, fill=NAVY)
    c.rect(3, 9, 12, 14, fill=LIGHT, line=NAVY)
    c.line(5, 11, 10, 11, GREY)
    return c


def preview():
    # A page under a magnifying glass.
    c = Canvas(16)
    c.rect(1, 0, 10, 13, fill=WHITE, line=GREY)
    for y in (3, 5, 7):
        c.line(3, y, 8, y, DARK)
    c.disc(10, 9.5, 3.6, SKY)
    c.disc(10, 9.5, 3.6, NAVY, inner=2.6)
    c.line(12, 12, 15, 15, DARK)
    c.line(13, 12, 15, 14, DARK)
    return c


def copy():
    # Two sheets, one in front of the other.
    c = Canvas(16)
    c.rect(1, 1, 9, 11, fill=WHITE, line=GREY)
    c.rect(6, 4, 14, 15, fill=WHITE, line=NAVY)
    for y in (7, 9, 11, 13):
        c.line(8, y, 12, y, BLUE)
    return c


def triangle(c, pts, colour):
    (ax, ay), (bx, by), (cx, cy) = pts
    def side(px, py, x0, y0, x1, y1):
        return (px - x1) * (y0 - y1) - (x0 - x1) * (py - y1)
    for y in range(c.size):
        for x in range(c.size):
            px, py = x + 0.5, y + 0.5
            d = (side(px, py, ax, ay, bx, by), side(px, py, bx, by, cx, cy), side(px, py, cx, cy, ax, ay))
            if all(v >= 0 for v in d) or all(v <= 0 for v in d):
                c.put(x, y, colour)


def refresh():
    # Two arrows chasing each other round a ring.
    c = Canvas(16)
    for start, stop in ((165, 315), (345, 495)):
        for y in range(16):
            for x in range(16):
                dx, dy = x + 0.5 - 8, y + 0.5 - 8
                a = math.degrees(math.atan2(dy, dx))
                if (a - start) % 360 <= stop - start and 3.9 <= math.hypot(dx, dy) <= 6.0:
                    c.put(x, y, GREEN)
        e = math.radians(stop)
        ex, ey = 8 + 4.95 * math.cos(e), 8 + 4.95 * math.sin(e)
        tx, ty = -math.sin(e), math.cos(e)   # direction of travel
        nx, ny = math.cos(e), math.sin(e)    # across the ring
        tip = (ex + 3.8 * tx, ey + 3.8 * ty)
        triangle(c, (tip, (ex + 3.2 * nx, ey + 3.2 * ny), (ex - 3.2 * nx, ey - 3.2 * ny)), DGREEN)
    return c


def exit_door():
    # An open door and an arrow leaving through it.
    c = Canvas(16)
    c.rect(6, 1, 14, 14, fill=LIGHT, line=DARK)
    c.rect(6, 1, 9, 14, fill=(170, 110, 60), line=(100, 60, 20))
    c.put(8, 8, YELLOW)
    c.line(0, 8, 5, 8, RED)
    c.line(0, 7, 5, 7, RED)
    c.line(3, 5, 5, 7, DRED)
    c.line(3, 10, 5, 8, DRED)
    return c


def help_mark():
    # A blue disc with a question mark.
    c = Canvas(16)
    c.disc(8, 8, 7.5, BLUE)
    c.disc(8, 8, 7.5, NAVY, inner=6.6)
    glyph = ['.####.', '##..##', '....##', '...##.', '..##..', '..##..', '......', '..##..', '..##..']
    for y, row in enumerate(glyph):
        for x, ch in enumerate(row):
            if ch == '#':
                c.put(5 + x, 3 + y, WHITE)
    return c


def search():
    # A magnifying glass (used when the system's own icon cannot be read).
    c = Canvas(16)
    c.disc(6.5, 6.5, 5.5, SKY)
    c.disc(6.5, 6.5, 5.5, DARK, inner=4.4)
    for i in range(5):
        c.line(10 + i, 11 + i, 11 + i, 10 + i, DARK)
    return c


def program_icon():
    # A list with icons and a check mark: the program itself.
    c = Canvas(16)
    c.rect(0, 1, 15, 14, fill=WHITE, line=NAVY)
    c.rect(0, 1, 15, 3, fill=BLUE, line=NAVY)
    for i, y in enumerate((5, 8, 11)):
        c.rect(2, y, 3, y + 1, fill=(GREEN, RED, YELLOW)[i])
        c.line(5, y, 13, y, DARK if i % 2 == 0 else GREY)
        c.line(5, y + 1, 10, y + 1, LIGHT)
    return c


def ico_bytes(canvases):
    head = struct.pack('<HHH', 0, 1, len(canvases))
    images, offset = [], 6 + 16 * len(canvases)
    for cv in canvases:
        n = cv.size
        xor = b''.join(bytes((b, g, r, a)) for row in reversed(cv.px) for (r, g, b, a) in row)
        mask_row = ((n + 31) // 32) * 4
        mask = bytearray()
        for row in reversed(cv.px):
            bits = bytearray(mask_row)
            for x, p in enumerate(row):
                if p[3] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        data = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0) + xor + bytes(mask)
        head += struct.pack('<BBBBHHII', n % 256, n % 256, 0, 0, 1, 32, len(data), offset)
        images.append(data)
        offset += len(data)
    return head + b''.join(images)


def lzw(indices, min_size):
    # GIF's variable-length LZW, packed least significant bit first.
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, acc, nbits = bytearray(), 0, 0

    def emit(code, size):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    size, nxt = min_size + 1, end + 1
    emit(clear, size)
    w = ()
    for k in indices:
        wk = w + (k,)
        if wk in table:
            w = wk
            continue
        emit(table[w], size)
        if nxt < 4096:
            table[wk] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table = {(i,): i for i in range(clear)}
            size, nxt = min_size + 1, end + 1
        w = (k,)
    if w:
        emit(table[w], size)
    emit(end, size)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def busy_gif():
    # Eight dots on a ring; the dark head moves one place per frame and the
    # tail fades behind it.
    palette = [(255, 0, 255), (40, 70, 160), (80, 110, 190), (120, 150, 210), (165, 185, 225), (205, 215, 235)]
    palette += [(0, 0, 0)] * (16 - len(palette))
    data = bytearray(b'GIF89a' + struct.pack('<HHBBB', 16, 16, 0xF3, 0, 0))
    for rgb in palette:
        data += bytes(rgb)
    data += b'\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00'
    for frame in range(8):
        pix = [[0] * 16 for _ in range(16)]
        for dot in range(8):
            age = (frame - dot) % 8
            colour = min(age, 4) + 1
            a = math.radians(dot * 45 - 90)
            cx, cy = 7.5 + 5.2 * math.cos(a), 7.5 + 5.2 * math.sin(a)
            radius = 2.0 if age == 0 else 1.6
            for y in range(16):
                for x in range(16):
                    if math.hypot(x - cx, y - cy) <= radius:
                        pix[y][x] = colour
        data += b'\x21\xF9\x04' + bytes((0x09,)) + struct.pack('<H', 10) + b'\x00\x00'
        data += b'\x2C' + struct.pack('<HHHHB', 0, 0, 16, 16, 0)
        code = lzw([p for row in pix for p in row], 4)
        data += b'\x04'
        for i in range(0, len(code), 255):
            block = code[i:i + 255]
            data += bytes((len(block),)) + block
        data += b'\x00'
    data += b'\x3B'
    return bytes(data)


if __name__ == '__main__':
    images = {'programs': programs, 'save': save, 'preview': preview, 'copy': copy,
              'refresh': refresh, 'exit': exit_door, 'help': help_mark, 'search': search}
    for name, draw in images.items():
        with open(name + '.ico', 'wb') as f:
            f.write(ico_bytes([draw()]))
    icon = program_icon()
    with open('duza.ico', 'wb') as f:
        f.write(ico_bytes([icon, icon.scaled(2)]))
    with open('prog.gif', 'wb') as f:
        f.write(busy_gif())
