program t_strings;
var
  s, t: string;
  a: AnsiString;
  c: Char;
  i: Integer;
begin
  s := 'Hello';
  t := s;
  t[1] := 'J';
  Writeln(s + ' ' + t);
  s := s + ', ' + 'World' + '!';
  Writeln(s + ' ' + IntToStr(Length(s)));
  Writeln(Copy(s, 8, 5) + '|' + Copy(s, 20, 3) + '|' + Copy(s, 0, 2));
  Writeln(IntToStr(Pos('World', s)) + ' ' + IntToStr(Pos('xyz', s)));
  t := s;
  Delete(t, 6, 7);
  Writeln(t);
  Insert(' there', t, 6);
  Writeln(t);
  Writeln(UpperCase('abc') + LowerCase('DEF') + ' [' + Trim('  x y  ') + '] [' + TrimLeft('  l') + '] [' + TrimRight('r  ') + ']');
  Writeln(StringOfChar('-', 5) + QuotedStr('it''s'));
  Writeln(StringReplace('aXbxc', 'x', '-', [rfReplaceAll, rfIgnoreCase]) + ' ' + StringReplace('aXbxc', 'x', '-', []));
  Writeln(IntToStr(CompareText('abc', 'ABD')) + ' ' + IntToStr(CompareStr('b', 'a')) + ' ' + BoolToStr(SameText('Ab', 'aB'), True));
  c := 'z';
  s := c;
  s := s + c + #65 + #$42;
  Writeln(s);
  a := 'ansi';
  s := a + '/' + 'unicode';
  Writeln(s);
  s := '';
  for i := 1 to 5 do
    s := s + IntToStr(i);
  Writeln(s);
  SetLength(s, 3);
  Writeln(s + ' ' + IntToStr(Length(s)));
  if 'abc' < 'abd' then Writeln('less');
  if 'B' > 'A' then Writeln('greater');
  Writeln(IntToStr(StrToInt('  -42')) + ' ' + IntToStr(StrToIntDef('x', 7)) + ' ' + IntToStr(StrToInt('$1F')));
  try
    StrToInt('12a');
  except
    on E: EConvertError do Writeln(E.Message);
  end;
  c := 'q';
  case c of
    'a'..'m': Writeln('first half');
    'n'..'z': Writeln('second half');
  end;
  s := 'čćž';
  Writeln(s + ' bytes ' + IntToStr(Length(s)));
  Writeln(IntToStr(Ord(UpCase('a'))) + ' ' + BoolToStr(True) + ' ' + BoolToStr(False, True));
end.
