#!/usr/bin/env python3
"""Draws the brand folder's logos as SVG and writes its brand.xml.

usage: gen_brand.py brand.txt output-folder
Each line of brand.txt becomes output-folder/logos/<key>[_<themes>].svg and
one logo entry of brand.xml.
"""
import os
import sys
import struct
from xml.sax.saxutils import escape, quoteattr

# The logos' text face; measured so the words fit the picture, since Qt's SVG
# renderer draws text past the viewBox rather than shrinking it.
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


import struct
def load_widths(path):
    """Advance widths of a TrueType font: text(width, size) in pixels."""
    data=open(path,'rb').read()
    num=struct.unpack('>H',data[4:6])[0]
    tables={}
    for i in range(num):
        tag,cs,off,ln=struct.unpack('>4sIII',data[12+16*i:28+16*i])
        tables[tag.decode()]=(off,ln)
    upem=struct.unpack('>H',data[tables['head'][0]+18:tables['head'][0]+20])[0]
    nh=struct.unpack('>H',data[tables['hhea'][0]+34:tables['hhea'][0]+36])[0]
    ho=tables['hmtx'][0]
    adv=[struct.unpack('>H',data[ho+4*i:ho+4*i+2])[0] for i in range(nh)]
    co=tables['cmap'][0]
    n=struct.unpack('>H',data[co+2:co+4])[0]
    cmap={}
    for i in range(n):
        pid,eid,off=struct.unpack('>HHI',data[co+4+8*i:co+12+8*i])
        st=co+off
        fmt=struct.unpack('>H',data[st:st+2])[0]
        if fmt!=4 or cmap: continue
        segx2=struct.unpack('>H',data[st+6:st+8])[0]; seg=segx2//2
        ends=struct.unpack('>%dH'%seg,data[st+14:st+14+segx2])
        starts=struct.unpack('>%dH'%seg,data[st+16+segx2:st+16+2*segx2])
        deltas=struct.unpack('>%dh'%seg,data[st+16+2*segx2:st+16+3*segx2])
        ro=st+16+3*segx2
        ranges=struct.unpack('>%dH'%seg,data[ro:ro+segx2])
        for k in range(seg):
            for c in range(starts[k],min(ends[k],0x2FF)+1):
                if ranges[k]==0: g=(c+deltas[k])&0xFFFF
                else:
                    a=ro+2*k+ranges[k]+2*(c-starts[k])
                    g=struct.unpack('>H',data[a:a+2])[0]
                    if g: g=(g+deltas[k])&0xFFFF
                cmap[c]=g
    def width(text,size):
        return sum(adv[min(cmap.get(ord(ch),0),nh-1)] for ch in text)*size/upem
    return width


def text_width():
    try:
        return load_widths(FONT)
    except OSError:
        # Without the face, a bold sans at its widest (capital W) is the bound.
        return lambda text, size: len(text) * size * 1.03


def logo(width, height, mark, ink, words, measure):
    r = height * 0.38
    x = height * 1.05
    # The largest size up to 0.42 of the height at which the words end a
    # margin before the right edge.
    margin = height * 0.08
    size = height * 0.42
    wide = measure(words, size)
    if wide > width - x - margin:
        size *= (width - x - margin) / wide
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            ' <g fill="none" stroke="%s" stroke-width="%.1f"><circle cx="%.1f" cy="%.1f" r="%.1f"/>'
            '<path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f"/></g>\n'
            ' <text x="%.1f" y="%.1f" font-family="DejaVu Sans" font-weight="bold" font-size="%.1f" fill="%s"'
            ' fill-opacity="0.85">%s</text>\n</svg>\n'
            % (width, height, width, height, mark, r * 0.22, height / 2, height / 2, r,
               height / 2 - r * 0.4, height / 2 - r * 0.5, r * 0.5, r * 0.5, -r * 0.5, r * 0.5,
               x, height / 2 + size * 0.36, size, ink, escape(words)))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out = sys.argv[2]
    measure = text_width()
    os.makedirs(os.path.join(out, "logos"), exist_ok=True)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<branddata version="1.0">']
    with open(sys.argv[1], encoding="utf-8") as f:
        for raw in f:
            p = raw.split()
            if not p or p[0].startswith("#"):
                continue
            if p[0] != "logo" or len(p) < 9:
                sys.exit("bad brand line: %r" % raw)
            key, themes, factor, width, height, mark, ink = p[1:8]
            name = key if themes == "-" else "%s_%s" % (key, themes.replace(",", "_"))
            with open(os.path.join(out, "logos", name + ".svg"), "w", encoding="utf-8") as svg:
                svg.write(logo(int(width), int(height), mark, ink, " ".join(p[8:]), measure))
            entry = "  <logo key=%s src=%s factor=%s" % (quoteattr(key), quoteattr("logos/" + name + ".svg"),
                                                          quoteattr(factor))
            if themes != "-":
                entry += " themes=%s" % quoteattr(themes)
            lines.append(entry + "/>")
    lines += ["</branddata>", ""]
    with open(os.path.join(out, "brand.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
