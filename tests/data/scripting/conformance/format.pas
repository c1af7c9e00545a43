program t_format;
begin
  Writeln(Format('%8.2f', [3.14159]));
  Writeln(Format('%e|%.3e|%10.4f|%-10.2f|%.0f|%g|%.3g', [1.5, 12345.678, 3.14159, 2.5, 2.5, 0.0001, 1234.5678]));
  Writeln(Format('%d|%5d|%-5d|%.3d|%x|%.4x|%s|%.2s|%u|%%', [-42, 42, 42, 7, 255, 255, 'hello', 'hello', 42]));
  Writeln(Format('%n|%.0n|%8.3n|%m', [1234.5, 1234567.5, -1234.5678, 12.5]));
  Writeln(Format('%1:s %0:s %s', ['a', 'b']));
  Writeln(Format('%*d|%-*d|', [5, 42, 4, 7]));
  Writeln(Format('%s has %d items costing %.2f', ['cart', 3, 19.999]));
  Writeln(Format('%5s|%-5s|', ['x', 'y']));
  Writeln(FormatFloat('0.###', 1.5) + '|' + FormatFloat('000.00', -3.14159) + '|' + FormatFloat('#,##0', 1234567) + '|' +
    FormatFloat('0.00E+00', 12345.678) + '|' + FormatFloat('#.##', 0) + '|' + FormatFloat('0', 2.5) + '|' +
    FormatFloat('0', 3.5) + '|' + FormatFloat('', 1.25));
  Writeln(FormatFloat('0.0;(0.0);zero', -2.25) + '|' + FormatFloat('0.0;(0.0);zero', 0) + '|' + FormatFloat('0.0;(0.0);zero', 7));
  Writeln(FormatFloat('#,##0.00', 1234.5) + '|' + FormatFloat('0.00', 0.125) + '|' + FormatFloat('0.00', 1.005));
  try
    Writeln(Format('%d', ['text']));
  except
    on E: Exception do Writeln(E.ClassName);
  end;
end.
