#pragma once
// A written DXF file as an outside reader sees it: Debian's ezdxf (python3-ezdxf, run
// with /usr/bin/python3) loads every group pair through its tag loader, numbers of
// the HEADER and ENTITIES sections must read as numbers, and the entities come back
// one by one with their layer and groups (a polyline's vertices folded into it).
// Strict loading is not the check: it refuses the VPORT table's fixed text.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace kastro::testing {

struct DxfEntity {
    std::string type, layer;
    // Every group but 0 and 8, in order, as "code=value".
    std::vector<std::string> groups;
    // A polyline's vertices as "x,y,z".
    std::vector<std::string> vertices;
    bool Has(const std::string& group) const
    {
        for (const std::string& g : groups)
            if (g == group)
                return true;
        return false;
    }
};

struct DxfSeen {
    bool ok = false;
    std::string error;
    std::vector<std::string> layers; // LAYER table, in file order
    std::vector<DxfEntity> entities;
    // Entities of that layer (and type, when given).
    int Count(const std::string& layer, const std::string& type = {}) const
    {
        int n = 0;
        for (const DxfEntity& e : entities)
            n += e.layer == layer && (type.empty() || e.type == type);
        return n;
    }
    std::vector<const DxfEntity*> Of(const std::string& type) const
    {
        std::vector<const DxfEntity*> out;
        for (const DxfEntity& e : entities)
            if (e.type == type)
                out.push_back(&e);
        return out;
    }
};

inline bool EzdxfThere()
{
    return std::system("/usr/bin/python3 -c 'import ezdxf.lldxf.tagger' 2>/dev/null") == 0;
}

inline DxfSeen ReadDxfWithEzdxf(const std::string& file)
{
    static const char* script = R"PY(
import sys
from ezdxf.lldxf.tagger import ascii_tags_loader
def num(code):
    return 10 <= code <= 59 or 110 <= code <= 149 or 210 <= code <= 239
def whole(code):
    return 60 <= code <= 99 or 170 <= code <= 179
try:
    with open(sys.argv[1], encoding='cp1250') as f:
        tags = list(ascii_tags_loader(f))
    assert tags and tags[-1] == (0, 'EOF'), 'no EOF'
    section = None; out = []; current = None
    for i, (code, value) in enumerate(tags):
        if code == 2 and i > 0 and tags[i-1] == (0, 'SECTION'):
            section = value
        if section in ('HEADER', 'ENTITIES'):
            if num(code): float(value)
            if whole(code): int(value)
        if section == 'TABLES' and code == 2 and i > 0 and tags[i-1] == (0, 'LAYER'):
            out.append('L\t' + value)
        if section != 'ENTITIES': continue
        if code == 0:
            if value == 'VERTEX' and current is not None and current['t'] == 'POLYLINE':
                current['v'].append([]); continue
            if value in ('SEQEND', 'ENDSEC', 'EOF'):
                current = None; continue
            current = {'t': value, 'l': '', 'g': [], 'v': []}; out.append(current)
        elif current is not None:
            if current['v']:
                if code in (10, 20, 30): current['v'][-1].append(value)
            elif code == 8: current['l'] = value
            else: current['g'].append('%d=%s' % (code, value))
    print('OK')
    for e in out:
        if isinstance(e, str): print(e); continue
        print('E\t%s\t%s\t%s\t%s' % (e['t'], e['l'], ';'.join(e['g']), ' '.join(','.join(v) for v in e['v'])))
except Exception as ex:
    print('ERROR ' + str(ex).replace('\n', ' '))
)PY";
    DxfSeen seen;
    const std::string command = "/usr/bin/python3 -c \"$KASTRO_EZDXF_SCRIPT\" '" + file + "' 2>&1";
    ::setenv("KASTRO_EZDXF_SCRIPT", script, 1);
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        seen.error = "cannot start python3";
        return seen;
    }
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    ::pclose(pipe);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    if (lines.empty() || lines[0] != "OK") {
        seen.error = text;
        return seen;
    }
    seen.ok = true;
    const auto split = [](const std::string& s, char c) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t at; (at = s.find(c, start)) != std::string::npos; start = at + 1)
            parts.push_back(s.substr(start, at - start));
        parts.push_back(s.substr(start));
        return parts;
    };
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string> f = split(lines[k], '\t');
        if (f[0] == "L" && f.size() == 2) {
            seen.layers.push_back(f[1]);
        } else if (f[0] == "E" && f.size() == 5) {
            DxfEntity e{f[1], f[2], {}, {}};
            if (!f[3].empty())
                e.groups = split(f[3], ';');
            if (!f[4].empty())
                e.vertices = split(f[4], ' ');
            seen.entities.push_back(std::move(e));
        }
    }
    return seen;
}

} // namespace kastro::testing
